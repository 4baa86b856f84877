// The form tests' host (form_test_events.h).
#include <map>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "ability.h"
#include "ability_loader.h"
#include "app_log_wrapper.h"
#include "common_event_manager.h"
#include "common_event_subscribe_info.h"
#include "common_event_subscriber.h"
#include "event_handler.h"
#include "form_constants.h"
#include "form_test_events.h"
#include "matching_skills.h"

#ifndef FORM_HOST_WORD
#error "FORM_HOST_WORD names the host in its events"
#endif

namespace QOVA {
namespace AppExecFwk {
namespace {

// Answers and callback reports alike leave through here. The host's word goes in front, because
// the hosts share one report event and a listener can tell them apart only by that prefix.
void Report(const std::string &what)
{
    const std::string data = std::string(FORM_HOST_WORD) + ":" + what;
    APP_LOGI("FormTestHost %{public}s", data.c_str());
    AAFwk::Want want;
    want.SetAction(FORM_HOST_REPORT);
    EventFwk::CommonEventManager::PublishCommonEvent(EventFwk::CommonEventData(want, 0, data));
}

const char *Bool(bool value)
{
    return value ? "true" : "false";
}

// Extraction with >> skips runs of whitespace, so no word is ever empty. Blank text gives an empty
// vector, which Run must check before it reads words[0].
std::vector<std::string> Words(const std::string &text)
{
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

// Text without leading digits gives 0, and reading stops at the first character that does not fit,
// so "12x" gives 12.
int64_t Number(const std::string &text)
{
    return std::strtoll(text.c_str(), nullptr, 10);
}

class FormTestHost;

// Reports what the platform tells one acquired form. It holds its host weakly, so a callback that
// is still referenced does not keep the host alive and can report that it has gone.
class HostCallback : public Ability::FormCallback {
public:
    HostCallback(std::weak_ptr<FormTestHost> host, std::shared_ptr<EventHandler> handler, std::string tag,
        std::string then)
        : host_(std::move(host)), handler_(std::move(handler)), tag_(std::move(tag)), then_(std::move(then))
    {
    }

    void OnAcquired(const int32_t result, const FormJsInfo &info) const override
    {
        Report("OnAcquired " + tag_ + " " + std::to_string(info.formId) + " " + std::to_string(result) + " " +
            Where());
    }
    // Defined after FormTestHost, because it calls the host's methods and needs the complete
    // class.
    void OnUpdate(const int32_t result, const FormJsInfo &info) const override;
    void OnFormUninstall(const int64_t formId) const override
    {
        Report("OnFormUninstall " + tag_ + " " + std::to_string(formId) + " " + Where());
    }

private:
    // "<main|other> <alive|gone>".
    std::string Where() const
    {
        // The first test matters when no handler was given, as with "acquire-unattached": on a
        // thread without a handler two empty pointers would compare equal and wrongly read as
        // "main".
        const bool main = handler_ && EventHandler::Current() == handler_;
        return std::string(main ? "main" : "other") + (host_.expired() ? " gone" : " alive");
    }

    std::weak_ptr<FormTestHost> host_;
    std::shared_ptr<EventHandler> handler_;
    std::string tag_;
    std::string then_;
};

// Takes commands as common events: Subscriber passes the event's data to Run, which calls the form
// method and reports its answer.
class FormTestHost : public Ability {
public:
    // Covers a host that is destroyed without OnStop. Nothing happens when OnStart never made a
    // subscriber.
    ~FormTestHost() override { Unsubscribe(); }

    void OnStart(const AAFwk::Want &want) override
    {
        Ability::OnStart(want);
        EventFwk::MatchingSkills skills;
        skills.AddEvent(std::string(FORM_HOST_REQUEST_PREFIX) + FORM_HOST_WORD);
        EventFwk::CommonEventSubscribeInfo info(skills);
        info.SetPriority(1);
        // The shared pointer turns into a weak one in the subscriber. The host owns the
        // subscriber, so a strong pointer back would form a cycle and the host would never be
        // destroyed.
        subscriber_ = std::make_shared<Subscriber>(info,
            std::static_pointer_cast<FormTestHost>(shared_from_this()));
        EventFwk::CommonEventManager::SubscribeCommonEvent(subscriber_);
    }

    void OnStop() override
    {
        Unsubscribe();
        Ability::OnStop();
    }

    // Most branches check the number of words too, so a known call with the wrong count ends in
    // the "unknown" report instead of reading past the vector.
    void Run(const std::string &command)
    {
        auto words = Words(command);
        if (words.empty()) {
            return;
        }
        const std::string &call = words[0];
        if (call == "acquire" && words.size() >= 2) {
            // Options start at index 2, after the call and the id: "acquire 0 dim=2 tag=x"
            // acquires with form id 0, dimension 2 and the tag "x".
            Report("acquire " + std::string(Bool(Acquire(Number(words[1]), words, 2))));
        } else if (call == "acquire-null" && words.size() == 2) {
            Report("acquire-null " + std::string(Bool(AcquireForm(Number(words[1]), FormWant({}), nullptr))));
        } else if (call == "acquire-unattached" && words.size() == 2) {
            // A bare object on the stack. Its callback gets neither host nor handler, so anything
            // it reported would end in "other gone".
            Ability unattached;
            auto callback = std::make_shared<HostCallback>(std::weak_ptr<FormTestHost>(), nullptr, "-", "");
            Report("acquire-unattached " +
                std::string(Bool(unattached.AcquireForm(Number(words[1]), FormWant({}), callback))));
        } else if (call == "acquire-many" && words.size() >= 2) {
            const int64_t count = Number(words[1]);
            int64_t trues = 0;
            for (int64_t i = 0; i < count; ++i) {
                // Each true adds 1, so three acquires with one refusal report "acquired 2 of 3".
                // Every round passes form id 0 and the same options.
                trues += Acquire(0, words, 2);
            }
            Report("acquired " + std::to_string(trues) + " of " + std::to_string(count));
        } else if (call == "delete" && words.size() == 2) {
            Report("delete " + std::string(Bool(DeleteForm(Number(words[1])))));
        } else if (call == "release" && (words.size() == 2 || (words.size() == 3 && words[2] == "cache"))) {
            // Without "cache" the one-argument call is used rather than an explicit false, so both
            // ways of calling are exercised.
            Report("release " + std::string(Bool(words.size() == 3 ? ReleaseForm(Number(words[1]), true)
                                                                     : ReleaseForm(Number(words[1])))));
        } else if (call == "cast" && words.size() == 2) {
            Report("cast " + std::string(Bool(CastTempForm(Number(words[1])))));
        } else if (call == "churn" && words.size() == 2) {
            // The answers of the four calls are dropped. "churned" says only that the requests
            // were made, not that the callbacks have run. The ids start at 2^32 + 1, so cutting
            // one to 32 bits would change it: round 0 would become 1.
            for (int64_t round = 0; round < Number(words[1]); ++round) {
                Acquire(0, {"acquire", "0", "then=delete"}, 2);
                Acquire(0, {"acquire", "0", "then=release"}, 2);
                DeleteForm(4294967297 + round);
                ReleaseForm(4294967297 + round);
            }
            Report("churned");
        } else if (call == "terminate") {
            TerminateAbility();
        } else {
            Report("unknown " + command);
        }
    }

private:
    class Subscriber : public EventFwk::CommonEventSubscriber {
    public:
        Subscriber(const EventFwk::CommonEventSubscribeInfo &info, std::weak_ptr<FormTestHost> host)
            : EventFwk::CommonEventSubscriber(info), host_(std::move(host))
        {
        }
        void OnReceiveEvent(const EventFwk::CommonEventData &data) override
        {
            // The locked pointer keeps the host alive until Run returns, even if the command
            // terminates it. An event that arrives after the host has gone is dropped.
            if (auto host = host_.lock()) {
                host->Run(data.GetData());
            }
        }

    private:
        std::weak_ptr<FormTestHost> host_;
    };

    // The want of the test provider's form, changed by the options.
    static AAFwk::Want FormWant(const std::map<std::string, std::string> &options)
    {
        // The default applies only when the key is absent: "form=" gives an empty name, not
        // "TestForm". The result is a copy, so the temporary default may end with the call.
        auto option = [&options](const std::string &key, const std::string &otherwise) {
            auto it = options.find(key);
            return it == options.end() ? otherwise : it->second;
        };
        AAFwk::Want want;
        if (option("dim", "1") != "none") {
            want.SetParam(Constants::PARAM_FORM_DIMENSION_KEY, static_cast<int>(Number(option("dim", "1"))));
        }
        want.SetParam(Constants::PARAM_FORM_NAME_KEY, option("form", "TestForm"));
        want.SetParam(Constants::PARAM_MODULE_NAME_KEY, option("module", "testmodule"));
        want.SetParam(Constants::PARAM_FORM_TEMPORARY_KEY, option("temp", "false") == "true");
        want.SetElementName("0", option("bundle", "com.qova.formtest.provider"), option("ability", "FormTestProvider"));
        return want;
    }

    // `from` is the index of the first option word. The result is AcquireForm's own answer.
    bool Acquire(int64_t formId, const std::vector<std::string> &words, size_t from)
    {
        std::map<std::string, std::string> options;
        for (size_t i = from; i < words.size(); ++i) {
            // Splits at the first "=", so a value may itself contain one. Words without "=" are
            // ignored, and the last of a repeated key wins.
            auto eq = words[i].find('=');
            if (eq != std::string::npos) {
                options[words[i].substr(0, eq)] = words[i].substr(eq + 1);
            }
        }
        auto tag = options.count("tag") ? options["tag"] : "-";
        // A missing "then" gives empty text, on which OnUpdate stops after its report. The handler
        // is the one Where compares with the current thread's.
        auto callback = std::make_shared<HostCallback>(std::static_pointer_cast<FormTestHost>(shared_from_this()),
            GetPlatformPart()->GetHandler(), tag, options["then"]);
        return AcquireForm(formId, FormWant(options), callback);
    }

    void Unsubscribe()
    {
        if (subscriber_) {
            EventFwk::CommonEventManager::UnSubscribeCommonEvent(subscriber_);
        }
    }

    std::shared_ptr<Subscriber> subscriber_;
};

void HostCallback::OnUpdate(const int32_t result, const FormJsInfo &info) const
{
    Report("OnUpdate " + tag_ + " " + std::to_string(info.formId) + " " + std::to_string(result) + " " +
        info.formData + " " + Where());
    // Locked for the rest of the call, so the host cannot be destroyed while it deletes or
    // releases the form. The update was reported first, so its line precedes the "then-" line.
    auto host = host_.lock();
    if (!host || then_.empty()) {
        return;
    }
    if (then_ == "delete") {
        Report("then-delete " + std::string(Bool(host->DeleteForm(info.formId))));
    } else if (then_ == "release") {
        Report("then-release " + std::string(Bool(host->ReleaseForm(info.formId))));
    }
}

// Runs when the library is loaded, so the name is registered before the loader is asked for it.
// The factory returns null when memory runs out.
__attribute__((constructor)) void RegisterFormTestHost()
{
    AbilityLoader::GetInstance().RegisterAbility("FormTestHost", [] { return new (std::nothrow) FormTestHost(); });
}

}  // namespace
}  // namespace AppExecFwk
}  // namespace QOVA
