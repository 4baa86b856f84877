// The outside test driver of the form hosts: a fresh device with the hosts
// and the two form providers installed, the sleep clock INSTANT, and the
// steps of a row (start a host, publish a request, wait for its reports).
//
// Form ids are the device's: the first record of a device gets
// FIRST_FORM_ID, each further one the next number; a report whose data must
// be a form id is matched by FORM_ID and the id it carried is handed back.
#ifndef FMS_FORM_HOST_DRIVER_TEST_H
#define FMS_FORM_HOST_DRIVER_TEST_H

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ability_errors.h"
#include "form_test_constants.h"
#include "test_driver.h"

namespace QOVA {
namespace Platform {

using AppExecFwk::SleepClock;

constexpr std::chrono::seconds DEADLINE{20};
constexpr int64_t FIRST_FORM_ID = 4294967297;

const std::string HOST_NORMAL_BUNDLE = "com.form.brisel.hostnormal";
const std::string PROVIDER_A_REPORT = "usual.event.test1";
const std::string PROVIDER_A_DATA = "{\"city\":\"beijingA\"}";

// Provider B's form data: provider A's text with the value "beijingB0" ...
// "beijingB199".
inline std::string ProviderBData()
{
    std::string value;
    for (int i = 0; i < 200; i++) {
        value += "beijingB" + std::to_string(i);
    }
    return "{\"city\":\"" + value + "\"}";
}

// Stands for the data of a report that carries a form id.
const std::string FORM_ID = "<form id>";

// One report a row waits for, in order.
struct FormReport {
    std::string event;
    int code;
    std::string data;  // FORM_ID: any form id
};

inline bool IsFormId(const std::string &text)
{
    return !text.empty() && text.size() < 20 && text.find_first_not_of("0123456789") == std::string::npos;
}

class FormHostDriverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        driver_.SetSleepMode(SleepClock::Mode::INSTANT);
        Install({"DorvaneServiceA", "DorvaneServiceB"});
    }

    void Install(std::initializer_list<const char *> deliverables)
    {
        for (const char *deliverable : deliverables) {
            std::string error;
            ASSERT_EQ(driver_.InstallBuilt(deliverable, TEST_BUNDLE_DIR, &error), ERR_OK) << error;
        }
    }

    // Starts a new instance of the host and waits for its activation report.
    // The earlier requests are done first: an instance that has answered may
    // still be ending its subscription, and would hear the next request too.
    void StartHost(const std::string &bundle, const std::string &ability)
    {
        ASSERT_TRUE(driver_.WaitIdle(DEADLINE));
        ASSERT_EQ(driver_.StartAbility(bundle, ability), ERR_OK);
        auto active = driver_.WaitForNext(
            {AppExecFwk::FORM_EVENT_ABILITY_ONACTIVED, ability + AppExecFwk::FORM_ABILITY_STATE_ONACTIVE, 0},
            DEADLINE);
        ASSERT_TRUE(active) << ability << " did not report its activation";
    }

    // Publishes a request and finds it recorded with `receivers` subscribers;
    // its sequence (0 when it was not published). A request that must reach
    // no one waits until the deliveries before it (and the unsubscriptions
    // they end with) are done.
    uint64_t Send(const std::string &request, int code, const std::string &data, size_t receivers = 1)
    {
        if (receivers == 0) {
            EXPECT_TRUE(driver_.WaitIdle(DEADLINE));
        }
        EXPECT_TRUE(driver_.Publish(request, code, data));
        auto sent = driver_.WaitForNext({request, data, code}, DEADLINE);
        EXPECT_TRUE(sent) << request;
        if (!sent) {
            return 0;
        }
        EXPECT_EQ(sent->receivers, receivers) << request;
        return sent->sequence;
    }

    // Waits for each report in order after the cursor; the form ids the
    // FORM_ID reports carried, in order.
    std::vector<int64_t> Expect(const std::vector<FormReport> &reports)
    {
        std::vector<int64_t> ids;
        for (const FormReport &report : reports) {
            std::optional<std::string> data;
            if (report.data != FORM_ID) {
                data = report.data;
            }
            auto found = driver_.WaitForNext({report.event, data, report.code}, DEADLINE);
            if (!found) {
                ADD_FAILURE() << "no report " << report.event << " code=" << report.code << " data=" << report.data;
                return ids;
            }
            if (report.data == FORM_ID) {
                EXPECT_TRUE(IsFormId(found->data)) << found->data;
                ids.push_back(IsFormId(found->data) ? std::stoll(found->data) : 0);
            }
        }
        return ids;
    }

    // Sends the request to a new instance of the host and waits for the
    // reports; the form ids they carried.
    std::vector<int64_t> Row(const std::string &bundle, const std::string &ability, const std::string &request,
        int code, const std::string &data, const std::vector<FormReport> &reports)
    {
        StartHost(bundle, ability);
        Send(request, code, data);
        return Expect(reports);
    }

    // Once the device is quiet: no event named `event` after `from`.
    void ExpectNoneAfter(uint64_t from, const std::string &event)
    {
        ASSERT_TRUE(driver_.WaitIdle(DEADLINE));
        for (const auto &later : driver_.EventsBetween(from, UINT64_MAX)) {
            EXPECT_NE(later.name, event) << "code=" << later.code << " data=" << later.data;
        }
    }

    // True once the sleep clock has recorded `count` sleeps (a sleep is
    // recorded as it begins; a gated one is held until the next Release).
    static bool WaitForSleepsTaken(size_t count)
    {
        const auto deadline = std::chrono::steady_clock::now() + DEADLINE;
        while (SleepClock::Taken().size() < count) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::yield();
        }
        return true;
    }

    // The journal's requests named `request`, after the `from`-th entry.
    std::vector<JournalEntry> Requests(const std::string &request, uint64_t from = 0) const
    {
        std::vector<JournalEntry> found;
        for (const auto &entry : driver_.Journal()) {
            if (entry.sequence > from && entry.request == request) {
                found.push_back(entry);
            }
        }
        return found;
    }

    uint64_t LastJournalSequence() const
    {
        const auto journal = driver_.Journal();
        return journal.empty() ? 0 : journal.back().sequence;
    }

    // The device's record of the form now, or null (valid until the next
    // call).
    const FormRecordInfo *Record(int64_t formId) const
    {
        forms_ = driver_.GetForms();
        for (const auto &form : forms_) {
            if (form.formId == formId) {
                return &form;
            }
        }
        return nullptr;
    }

    TestDriver driver_;
    mutable std::vector<FormRecordInfo> forms_;
};

}  // namespace Platform
}  // namespace QOVA

#endif  // FMS_FORM_HOST_DRIVER_TEST_H
