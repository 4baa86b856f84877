// The kit bundle's intent-parameter ability on the simulated device: its
// cases, its command subscriber and its two lifecycle reports.
#include <memory>
#include <utility>
#include <vector>

#include "ability.h"

#include "ability_loader.h"
#include "appkit_driver_test.h"
#include "log_capture.h"

namespace QOVA {
namespace Platform {
namespace {

const std::string FIFTH_ABILITY = "FifthAbility";
const std::string FIFTH_REQUEST = "requ_com_qova_ostrl_appkit_fifth";
const std::string FIFTH_RESPONSE = "resp_com_qova_ostrl_appkit_fifth";
const std::string PAGE_BUNDLE = "com.qova.devicetest.page";

class FifthAbilityTest : public KitDriverTest {
protected:
    // Starts FifthAbility and waits for its one start report.
    void StartFifth()
    {
        ASSERT_EQ(driver_.StartAbility(KIT_BUNDLE, FIFTH_ABILITY), ERR_OK);
        auto active = driver_.WaitForNext({FIFTH_RESPONSE, std::string("OnActive"), {}}, DEADLINE);
        ASSERT_TRUE(active);
        EXPECT_EQ(active->code, 2);
    }

    // Sends a command and waits for the report with the same code.
    std::optional<RecordedEvent> AskFifth(const std::string &data, int code)
    {
        if (!driver_.Publish(FIFTH_REQUEST, code, data)) {
            return std::nullopt;
        }
        return driver_.WaitForNext({FIFTH_RESPONSE, {}, code}, DEADLINE);
    }

    // The reports on the response event, as (data, code).
    std::vector<std::pair<std::string, int>> Reports() const
    {
        std::vector<std::pair<std::string, int>> reports;
        for (const auto &event : driver_.Events()) {
            if (event.name == FIFTH_RESPONSE) {
                reports.emplace_back(event.data, event.code);
            }
        }
        return reports;
    }
};

// Every case of the ability, twice on one instance: no case keeps state.
TEST_F(FifthAbilityTest, EveryCaseReportsOne)
{
    const char *const commands[] = {
        "WantParams_282_0",  // HasParam: empty key on an empty map
        "WantParams_282_1",  // HasParam: empty key stored
        "WantParams_282_2",  // HasParam: "key" on an empty map
        "WantParams_282_3",  // HasParam: "key" stored
        "WantParams_282_4",  // HasParam: punctuation key stored
        "WantParams_283_0",  // IsEmpty: empty map
        "WantParams_283_1",  // IsEmpty: one entry
        "WantParams_284_0",  // parcel: string
        "WantParams_284_1",  // parcel: bool
        "WantParams_284_2",  // parcel: byte
        "WantParams_284_3",  // parcel: char
        "WantParams_284_4",  // parcel: short
        "WantParams_284_5",  // parcel: int
        "WantParams_284_6",  // parcel: long, back as its text
        "WantParams_284_7",  // parcel: float
        "WantParams_284_8",  // parcel: double
        "WantParams_284_9",  // parcel: string array
        "WantParams_284_10", // parcel: bool array
        "WantParams_284_11", // parcel: byte array
        "WantParams_284_12", // parcel: char array
        "WantParams_284_13", // parcel: short array
        "WantParams_284_14", // parcel: int array
        "WantParams_284_15", // parcel: long array, back as texts
        "WantParams_284_16", // parcel: float array
        "WantParams_284_17", // parcel: double array
        "WantParams_286_0",  // Size: 0
        "WantParams_286_1",  // Size: 1
        "WantParams_286_2",  // Size: 10
        "WantParams_287_0",  // copy of an empty map
        "WantParams_287_1",  // copy of ten entries
        "WantParams_289_0",  // KeySet: empty
        "WantParams_289_1",  // KeySet: ten keys
        "WantParams_290_0",  // Remove: absent key
        "WantParams_290_1",  // Remove: present key
        "WantParams_291_0",  // SetParam: string
        "WantParams_291_1",  // SetParam: bool
        "WantParams_291_2",  // SetParam: byte
        "WantParams_291_3",  // SetParam: char
        "WantParams_291_4",  // SetParam: short
        "WantParams_291_5",  // SetParam: int
        "WantParams_291_6",  // SetParam: long
        "WantParams_291_7",  // SetParam: float
        "WantParams_291_8",  // SetParam: double
        "WantParams_291_9",  // SetParam: string array
        "WantParams_291_10", // SetParam: bool array
        "WantParams_291_11", // SetParam: byte array
        "WantParams_291_12", // SetParam: char array
        "WantParams_291_13", // SetParam: short array
        "WantParams_291_14", // SetParam: int array
        "WantParams_291_15", // SetParam: long array
        "WantParams_291_16", // SetParam: float array
        "WantParams_291_17", // SetParam: double array
    };
    PeloraDFX::LogCapture log;
    StartFifth();
    int code = 0;
    for (int pass = 0; pass < 2; pass++) {
        for (const char *command : commands) {
            SCOPED_TRACE(std::string(command) + " pass " + std::to_string(pass));
            auto answer = AskFifth(command, ++code);
            ASSERT_TRUE(answer);
            EXPECT_EQ(answer->data, "1");
        }
    }
    EXPECT_TRUE(log.HasPart("[fifth_ability(WantParamsSetParamCase1):"));
    EXPECT_TRUE(log.HasPart("] WantParamsSetParamCase1"));
    EXPECT_TRUE(log.HasPart("] FifthAbility::TestWantParams"));
}

// Commands that must stay silent, each shown silent by a probe sent after
// it; a case index followed by more parts still runs.
TEST_F(FifthAbilityTest, CommandsOutsideTheTableRunNothing)
{
    struct Row {
        const char *event;
        const char *data;
        bool answers;
        bool logsError;
    };
    const Row rows[] = {
        {"requ_com_qova_ostrl_appkit_fifth", "WantParams_291_0_7", true, false},  // extra parts
        {"requ_com_qova_ostrl_appkit_fifth", "WantParams_284_17", true, false},   // last marshalling case
        {"requ_com_qova_ostrl_appkit_fifth", "WantParams_285_0", false, false},   // no such interface
        {"requ_com_qova_ostrl_appkit_fifth", "WantParams_288_0", false, false},
        {"requ_com_qova_ostrl_appkit_fifth", "WantParams_283_2", false, false},   // beyond the list
        {"requ_com_qova_ostrl_appkit_fifth", "WantParams_291_18", false, false},
        {"requ_com_qova_ostrl_appkit_fifth", "WantParams_284_18", false, false},
        {"requ_com_qova_ostrl_appkit_fifth", "WantParams_291_-1", false, false},  // negative case index
        {"requ_com_qova_ostrl_appkit_fifth", "WantParams_291", false, false},     // too few parts
        {"requ_com_qova_ostrl_appkit_fifth", "Want_38_0", false, true},           // another ability's key
        {"requ_com_qova_ostrl_appkit_fifth", "Ability_154_0", false, true},
        {"requ_com_qova_ostrl_appkit_second", "WantParams_291_0", false, false},  // another event
        {"requ_com_qova_ostrl_appkit_first", "WantParams_291_0", false, false},
    };
    PeloraDFX::LogCapture log;
    StartFifth();
    int code = 1000;
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.event) + " " + row.data);
        const int rowCode = code + 1;
        ExpectCommandRow(
            {FIFTH_REQUEST, FIFTH_RESPONSE, "WantParams_282_0"}, row.event, row.data, row.answers, code);
        const std::string error =
            std::string("FifthEventSubscriber::OnReceiveEvent: CommonEventData error(") + row.data + ")";
        EXPECT_EQ(log.HasPart(error), row.logsError) << error;
        if (row.event == FIFTH_REQUEST) {
            EXPECT_TRUE(log.HasPart(std::string("FifthEventSubscriber::OnReceiveEvent:event=") + row.event));
            EXPECT_TRUE(log.HasPart(std::string("FifthEventSubscriber::OnReceiveEvent:data=") + row.data));
            EXPECT_TRUE(log.HasPart("FifthEventSubscriber::OnReceiveEvent:code=" + std::to_string(rowCode)));
        }
    }
}

// Started, covered by another page, uncovered, terminated: only OnActive and
// OnStop report, on the response event, with the state after the base call.
TEST_F(FifthAbilityTest, OnlyActivationAndStopReport)
{
    std::string error;
    ASSERT_EQ(driver_.InstallBuilt("DeviceTestPage", TEST_BUNDLE_DIR, &error), ERR_OK) << error;
    PeloraDFX::LogCapture log;

    StartFifth();
    ASSERT_EQ(driver_.StartAbility(PAGE_BUNDLE, "PageA"), ERR_OK);
    ASSERT_TRUE(driver_.WaitForStep({KIT_BUNDLE, FIFTH_ABILITY, "OnBackground"}, DEADLINE));
    ASSERT_EQ(driver_.TerminateAbility(PAGE_BUNDLE, "PageA"), ERR_OK);
    ASSERT_TRUE(driver_.WaitForNext({FIFTH_RESPONSE, std::string("OnActive"), {}}, DEADLINE));
    // The subscription lives on through being covered.
    auto answer = AskFifth("WantParams_291_0", 7);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->data, "1");
    ASSERT_EQ(driver_.TerminateAbility(KIT_BUNDLE, FIFTH_ABILITY), ERR_OK);
    ASSERT_TRUE(driver_.WaitForNext({FIFTH_RESPONSE, std::string("OnStop"), {}}, DEADLINE));
    // Unsubscribed before that report: no request reaches it afterwards.
    ASSERT_TRUE(driver_.Publish(FIFTH_REQUEST, 8, "WantParams_291_0"));
    auto late = driver_.WaitForNext({FIFTH_REQUEST, {}, 8}, DEADLINE);
    ASSERT_TRUE(late);
    EXPECT_EQ(late->receivers, 0u);

    const std::vector<std::pair<std::string, int>> expected = {{"OnActive", 2}, {"OnActive", 2}, {"1", 7},
        {"OnStop", 0}};
    EXPECT_EQ(Reports(), expected);

    const char *const lines[] = {"FifthAbility::Init", "FifthAbility::onStart", "FifthAbility::OnActive",
        "FifthAbility::OnInactive", "FifthAbility::OnBackground", "FifthAbility::OnForeground",
        "FifthAbility::onStop"};
    for (const char *line : lines) {
        EXPECT_TRUE(log.HasPart(std::string("] ") + line)) << line;
    }
    EXPECT_TRUE(log.HasPart("[fifth_ability(OnStart):"));
}

// The callbacks the device does not call log and report nothing: checked on
// an instance made by the bundle's registered factory, with a probe to the
// started instance after them.
TEST_F(FifthAbilityTest, OtherCallbacksReportNothing)
{
    PeloraDFX::LogCapture log;
    StartFifth();
    std::unique_ptr<AppExecFwk::Ability> ability(
        AppExecFwk::AbilityLoader::GetInstance().Create(KIT_BUNDLE, FIFTH_ABILITY));
    ASSERT_NE(ability, nullptr);
    AAFwk::Want want;
    want.SetAction("action.kit").SetElementName(KIT_BUNDLE, FIFTH_ABILITY);
    const uint64_t before = driver_.LastSequence();
    ability->OnBackPressed();
    ability->OnNewWant(want);
    ability->OnAbilityResult(5, 6, want);
    auto probe = AskFifth("WantParams_282_0", 3);
    ASSERT_TRUE(probe);
    for (const auto &between : driver_.EventsBetween(before, probe->sequence)) {
        EXPECT_EQ(between.name, FIFTH_REQUEST) << between.name << " " << between.data;
    }
    for (const char *line : {"FifthAbility::OnBackPressed", "FifthAbility::OnNewWant",
             "FifthAbility::OnAbilityResult"}) {
        EXPECT_TRUE(log.HasPart(std::string("] ") + line)) << line;
    }
}

}  // namespace
}  // namespace Platform
}  // namespace QOVA
