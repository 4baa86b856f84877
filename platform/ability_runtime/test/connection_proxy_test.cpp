// The connection proxy: it passes each callback on to the object it was
// built on when that object is a connection callback, whatever its AsObject
// says, and drops it otherwise; and the remote-object bases beneath it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ability_connect_callback_stub.h"
#include "log_capture.h"

namespace QOVA {
namespace AAFwk {
namespace {

using Strings = std::vector<std::string>;

// As the bundles write their callbacks: AsObject gives an empty object.
class Callback : public AbilityConnectionStub {
public:
    // Both pointers stay the caller's and must outlive this object: calls is written by each
    // callback, and gone, if given, by the destructor.
    explicit Callback(Strings *calls, bool *gone = nullptr) : calls_(calls), gone_(gone) {}
    ~Callback() override
    {
        // Lets a test see the moment the last reference goes.
        if (gone_ != nullptr) {
            *gone_ = true;
        }
    }
    sptr<IRemoteObject> AsObject() override { return nullptr; }
    void OnAbilityConnectDone(const AppExecFwk::ElementName &element, const sptr<IRemoteObject> &remote,
        int result) override
    {
        // The " remote" suffix appears only for a non-null object, so the text also proves that
        // the remote was passed on.
        calls_->push_back("connect " + element.GetURI() + " " + std::to_string(result) + (remote ? " remote" : ""));
    }
    void OnAbilityDisconnectDone(const AppExecFwk::ElementName &element, int result) override
    {
        calls_->push_back("disconnect " + element.GetURI() + " " + std::to_string(result));
    }

private:
    Strings *calls_;
    bool *gone_;
};

// The callback's own AsObject gives null, so a proxy that went through it would reach nobody. Both
// calls arriving shows that the proxy works on the object it was given.
TEST(AbilityConnectionProxy, PassesBothCallbacksOnToTheCallbackItWasBuiltOn)
{
    Strings calls;
    sptr<Callback> callback = new Callback(&calls);
    sptr<IAbilityConnection> proxy = new AbilityConnectionProxy(callback);
    // With an empty first part, the URI of this element is "/b/a".
    const AppExecFwk::ElementName element("", "b", "a");
    sptr<IRemoteObject> remote = new IPCObjectStub();
    proxy->OnAbilityConnectDone(element, remote, 0);
    proxy->OnAbilityDisconnectDone(element, 5);
    EXPECT_EQ(calls, (Strings{"connect /b/a 0 remote", "disconnect /b/a 5"}));
    // The proxy's AsObject returns the object it was built on, without asking that object for its
    // own AsObject.
    EXPECT_EQ(proxy->AsObject(), callback);
    EXPECT_EQ(callback->AsObject(), nullptr);
}

TEST(AbilityConnectionProxy, AroundAnEmptyOrForeignObjectDropsEveryCallback)
{
    PeloraDFX::LogCapture log;
    const AppExecFwk::ElementName element("", "b", "a");
    // First no object at all, then an object that exists but is no connection callback. Both are
    // dropped, each with its own reason in the log.
    for (const sptr<IRemoteObject> &object : {sptr<IRemoteObject>(), sptr<IRemoteObject>(new IPCObjectStub())}) {
        sptr<IAbilityConnection> proxy = new AbilityConnectionProxy(object);
        proxy->OnAbilityConnectDone(element, nullptr, 0);
        proxy->OnAbilityDisconnectDone(element, 0);
    }
    // One message is checked for each kind of object: the connect call for the empty one, the
    // disconnect call for the foreign one.
    EXPECT_TRUE(log.HasPart("OnAbilityConnectDone dropped: the proxy's object is empty"));
    EXPECT_TRUE(log.HasPart("OnAbilityDisconnectDone dropped: the proxy's object is not a connection callback"));
}

TEST(AbilityConnectionProxy, HoldsItsCallbackForItsWholeLife)
{
    Strings calls;
    bool gone = false;
    // The proxy holds the only reference to the callback, so the flag shows directly how long the
    // proxy keeps it.
    sptr<IAbilityConnection> proxy = new AbilityConnectionProxy(new Callback(&calls, &gone));
    EXPECT_FALSE(gone);
    proxy->OnAbilityDisconnectDone(AppExecFwk::ElementName(), 0);
    EXPECT_EQ(calls.size(), 1u);
    // Dropping the proxy drops that last reference, and the callback's destructor sets the flag.
    proxy = nullptr;
    EXPECT_TRUE(gone);
}

TEST(RemoteObjects, IfaceCastFindsTheInterfaceOnTheObjectOnly)
{
    Strings calls;
    sptr<Callback> callback = new Callback(&calls);
    sptr<IRemoteObject> asObject = callback;
    // Found by the type of the object itself; asking its AsObject would have given null.
    EXPECT_EQ(iface_cast<IAbilityConnection>(asObject), callback);
    EXPECT_EQ(iface_cast<IAbilityConnection>(sptr<IRemoteObject>(new IPCObjectStub())), nullptr);
    // A null object casts to null, so callers have one check for both misses.
    EXPECT_EQ(iface_cast<IAbilityConnection>(nullptr), nullptr);
    // A stub's own AsObject is the stub; a remote object is a parcelable
    // that no plain parcel carries.
    class Plain : public IRemoteStub<IAbilityConnection> {
    public:
        void OnAbilityConnectDone(const AppExecFwk::ElementName &, const sptr<IRemoteObject> &, int) override {}
        void OnAbilityDisconnectDone(const AppExecFwk::ElementName &, int) override {}
    };
    sptr<Plain> plain = new Plain();
    EXPECT_EQ(plain->AsObject(), plain);
    Parcel parcel;
    // The write reports failure, which a caller has to check.
    EXPECT_FALSE(parcel.WriteRemoteObject(plain.GetRefPtr()));
}

}  // namespace
}  // namespace AAFwk
}  // namespace QOVA
