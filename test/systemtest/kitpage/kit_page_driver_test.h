// The kit page bundle on a fresh simulated device: the kit service
// bundle's scenario and rows (kit_service_driver_test.h) with the page
// bundle as the scenario's own bundle. A page's start ends with its
// "OnActive" report. Where a case addresses the kit service bundle
// ("service" in the requests) that bundle is installed too; its abilities
// answer the same request events as the page bundle's, so a test then
// commands only page classes that the service bundle does not run. The
// peer is the service peer bundle itself, which reports on
// "resp_com_qova_ostrl_service_app_a1".
#ifndef KIT_PAGE_DRIVER_TEST_H
#define KIT_PAGE_DRIVER_TEST_H

#include <string>
#include <vector>

#include "kit_service_driver_test.h"

namespace QOVA {
namespace Platform {

const std::string PAGE_BUNDLE = "com.qova.ostrl.page.AppKitA";
const KitBundle PAGE_KIT = {"TalvernPageA", PAGE_BUNDLE, "OnActive", true};

// The page bundle, with the kit service bundle and the peer when asked.
inline KitSetup PageSetup(bool withService, bool withPeer = false)
{
    KitSetup setup;
    setup.kit = &PAGE_KIT;
    if (withService) {
        setup.more.push_back({"TalvernService", TEST_BUNDLE_DIR});
    }
    if (withPeer) {
        setup.more.push_back({"OstrelServiceA", TEST_BUNDLE_DIR});
    }
    setup.peerEvent = "resp_com_qova_ostrl_service_app_a1";
    return setup;
}

const KitClass PAGE_LIFE_CYCLE = {"AbilityLifeCycleAbility", "req_com_qova_ostrl_service_app_ability_life_cycle",
    "resp_com_qova_ostrl_service_app_ability_life_cycle"};
const KitClass PAGE_OBSERVER = {"LifeCycleObserverAbility", "req_com_qova_ostrl_service_app_life_cycle_observer",
    "resp_com_qova_ostrl_service_app_life_cycle_observer"};

// The end of a page: fixed codes (AbilityAbility), GetState() after the
// base call (INACTIVE 1, BACKGROUND 3, INITIAL 0).
const std::vector<Report> PAGE_ENDED = {{2, "OnInactive"}, {1, "OnBackground"}, {3, "OnStop"}};
const std::vector<Report> PAGE_ENDED_STATES = {{1, "OnInactive"}, {3, "OnBackground"}, {0, "OnStop"}};

// The peer bundle's reports.
const std::vector<Report> A1_CONNECTED = {{2, "OnStart"}, {0, "OnConnect"}, {1, "OnDisconnect"}, {3, "OnStop"}};
const std::vector<Report> A1_CONNECTED_KEPT = {{2, "OnStart"}, {0, "OnConnect"}};
const std::vector<Report> A1_STARTED = {{2, "OnStart"}, {0, "OnCommand"}};
const std::vector<Report> A1_STARTED_STOPPED = {{2, "OnStart"}, {0, "OnCommand"}, {3, "OnStop"}};

}  // namespace Platform
}  // namespace QOVA

#endif  // KIT_PAGE_DRIVER_TEST_H
