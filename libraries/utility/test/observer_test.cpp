/*
 * Checks how an observable tells its observers about a change. Observers built by the fixture
 * append the calls they receive to one shared vector, so the tests can see their number, order and
 * arguments. Notification is gated by a changed flag: a test sets it and notifies, and then
 * expects the flag to be cleared and later notifications to stay silent until it is set again.
 */
#include "utility/observer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace QOVA;

namespace {

struct Call {
    const Observer* observer;
    const Observable* subject;
    const ObserverArg* arg;
};

class RecordingObserver : public Observer {
public:
    explicit RecordingObserver(std::vector<Call>* calls) : calls_(calls) {}
    void OnObservableChanged(const Observable* subject, const ObserverArg* arg) override
    {
        calls_->push_back({this, subject, arg});
        // Runs after the call is recorded, so a hook that removes the observer still leaves its
        // entry in the vector.
        if (onCall) {
            onCall();
        }
    }
    std::function<void()> onCall;

private:
    std::vector<Call>* calls_;
};

class ObservableTest : public testing::Test {
protected:
    std::shared_ptr<RecordingObserver> Make()
    {
        return std::make_shared<RecordingObserver>(&calls_);
    }
    Observable subject_;
    std::vector<Call> calls_;
};

TEST_F(ObservableTest, NotifiesOncePerChange)
{
    auto first = Make();
    auto second = Make();
    subject_.AddObserver(first);
    subject_.AddObserver(second);

    subject_.NotifyObservers();
    EXPECT_TRUE(calls_.empty());

    EXPECT_FALSE(subject_.HasChanged());
    subject_.SetChanged();
    EXPECT_TRUE(subject_.HasChanged());
    ObserverArg arg;
    subject_.NotifyObservers(&arg);
    EXPECT_FALSE(subject_.HasChanged());
    ASSERT_EQ(calls_.size(), 2u);
    // Allocation order does not fix address order, so the expected first receiver is computed from
    // both pointers.
    const Observer* lower = std::min<const Observer*>(first.get(), second.get());
    EXPECT_EQ(calls_[0].observer, lower);  // ascending addresses
    for (const Call& call : calls_) {
        EXPECT_EQ(call.subject, &subject_);
        EXPECT_EQ(call.arg, &arg);
    }

    subject_.NotifyObservers(&arg);
    EXPECT_EQ(calls_.size(), 2u);

    subject_.SetChanged();
    // Withdrawing the change before notifying leaves nothing to deliver, so the count stays at 2.
    subject_.ClearChanged();
    subject_.NotifyObservers();
    EXPECT_EQ(calls_.size(), 2u);
}

TEST_F(ObservableTest, Registration)
{
    auto observer = Make();
    subject_.AddObserver(observer);
    // Adding the same observer again changes nothing, and the same goes for null and for removing
    // one that is gone.
    subject_.AddObserver(observer);
    EXPECT_EQ(subject_.GetObserversCount(), 1u);
    subject_.AddObserver(nullptr);
    EXPECT_EQ(subject_.GetObserversCount(), 1u);
    subject_.AddObserver(Make());
    EXPECT_EQ(subject_.GetObserversCount(), 2u);
    subject_.RemoveObserver(observer);
    EXPECT_EQ(subject_.GetObserversCount(), 1u);
    subject_.RemoveObserver(observer);
    EXPECT_EQ(subject_.GetObserversCount(), 1u);
    subject_.RemoveAllObservers();
    EXPECT_EQ(subject_.GetObserversCount(), 0u);
}

TEST_F(ObservableTest, ObserverRemovingItself)
{
    auto observer = Make();
    // A shared_ptr captured in the observer's own hook would make it own itself, and the expiry
    // check below would fail.
    std::weak_ptr<RecordingObserver> weak = observer;
    observer->onCall = [this, weak] { subject_.RemoveObserver(weak.lock()); };
    subject_.AddObserver(observer);
    observer.reset();  // the subject holds the only reference

    subject_.SetChanged();
    subject_.NotifyObservers();
    EXPECT_EQ(calls_.size(), 1u);
    EXPECT_EQ(subject_.GetObserversCount(), 0u);
    EXPECT_TRUE(weak.expired());

    subject_.SetChanged();
    subject_.NotifyObservers();
    EXPECT_EQ(calls_.size(), 1u);
}

}  // namespace
