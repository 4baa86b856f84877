// Intrusive reference counting with strong and weak references.
//
// An object that is shared derives from RefBase and is held through sptr
// (strong) and WeakPtr (weak). The counts live in a separate block,
// RefCounter, that can outlive the object, so a weak reference can still ask
// whether its object exists. A weak reference goes through a small heap
// handle, WeakRefCounter, shared by the WeakPtr copies made from one another.
//
// Lifetime:
//  - a new object carries INITIAL_STRONG_MARK as its strong count until the
//    first strong reference (or promotion) replaces it with 1;
//  - every strong reference also counts as one weak reference;
//  - an ordinary object is destroyed when its last strong reference goes; with
//    ExtendObjectLifetime it lives until its last weak reference goes; an object
//    that only ever had weak references dies with the last of them;
//  - the counter block is deleted when its last holder (the object and each
//    weak handle) lets go of it.
//
// Every operation may run on any thread; counting is lock-free. The object is
// destroyed once, on the thread whose release decided it, with no lock held.
// Every counting call takes an object id naming the holder (an sptr or WeakPtr
// passes its own address); it is handed on to the hooks and not recorded.
// Nothing here logs or throws: refused decrements leave the count unchanged.
#ifndef QOVA_UTILITY_REFERENCE_COUNTING_H
#define QOVA_UTILITY_REFERENCE_COUNTING_H

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace QOVA {

// Strong count of an object that was never strongly held.
constexpr int INITIAL_STRONG_MARK = 0x10000000;
// Lifetime flag: the object lives until its last weak reference.
constexpr int LIFETIME_EXTENDED = 2;

class RefBase;

// The counter block of one object.
class RefCounter {
public:
    using RefPtrCallback = std::function<void()>;

    RefCounter();
    RefCounter(const RefCounter&) = delete;
    RefCounter& operator=(const RefCounter&) = delete;
    virtual ~RefCounter();

    // The function that destroys the object; set while the object exists.
    void SetCallback(const RefPtrCallback& callback);
    void RemoveCallback();
    bool IsRefPtrValid() const;

    // Holders of the block: the object, each weak handle, and the weak
    // references together as one. The block deletes itself when the last goes.
    void IncRefCount();
    void DecRefCount();
    int GetRefCount() const;

    // Each returns the count's value before the call.
    int IncStrongRefCount(const void* objectId);
    int DecStrongRefCount(const void* objectId);
    int GetStrongRefCount() const;
    int IncWeakRefCount(const void* objectId);
    // Destroys the object when this was its last weak reference.
    int DecWeakRefCount(const void* objectId);
    int GetWeakRefCount() const;

    void SetAttemptAcquire();
    bool IsAttemptAcquireSet() const;
    void ClearAttemptAcquire();

    void ExtendObjectLifetime();
    bool IsLifeTimeExtended() const;

    // Promotes a weak reference to a strong one. On success, outCount receives
    // INITIAL_STRONG_MARK when this promotion took the first strong reference.
    bool AttemptIncStrongRef(const void* objectId, int& outCount);

private:
    friend class RefBase;
    friend class WeakRefCounter;

    // DecWeakRefCount; releasedLastStrong when it is the weak half of the
    // release of the last strong reference.
    int ReleaseWeak(bool releasedLastStrong);
    int AddWeakRef();
    // A strong reference with its weak part, in one step.
    int IncStrongAndWeak();
    int FinishIncStrongAndWeak(uint64_t before);
    bool DecStrongAndWeakIfNotLast();
    void DestroyOnce();

    // Adjacent and 8-byte aligned: a strong reference updates both at once.
    alignas(8) std::atomic<int32_t> strongCount_;
    std::atomic<int32_t> weakCount_;
    std::atomic<int32_t> holderCount_;
    // LIFETIME_EXTENDED, and the block's own state bits (see the source).
    std::atomic<int32_t> lifetimeFlags_;
    std::atomic<int32_t> attemptCount_;
    RefPtrCallback destroyCallback_;
};

// A weak handle: points to the counter block and to the object.
class WeakRefCounter {
public:
    WeakRefCounter(RefCounter* counter, void* objectAddress);
    WeakRefCounter(const WeakRefCounter&) = delete;
    WeakRefCounter& operator=(const WeakRefCounter&) = delete;
    virtual ~WeakRefCounter();

    // The object while it exists, otherwise null.
    void* GetRefPtr();
    void IncWeakRefCount(const void* objectId);
    // Deletes this handle when it was its last weak reference.
    void DecWeakRefCount(const void* objectId);
    // Takes a strong reference when the object may still be promoted.
    bool AttemptIncStrongRef(const void* objectId);

private:
    std::atomic<int32_t> weakCount_;
    RefCounter* counter_;
    void* objectAddress_;
};

// Base of every reference-counted object. A copy gets its own fresh counter
// block; a move hands the block over and leaves the source without one (a
// RefBase without a block ignores every counting call and reports 0, false or
// null).
class RefBase {
public:
    RefBase();
    RefBase(const RefBase& other);
    RefBase& operator=(const RefBase& other);
    RefBase(RefBase&& other) noexcept;
    RefBase& operator=(RefBase&& other) noexcept;
    virtual ~RefBase();

    // Deletes the object; the counter block's destroy callback.
    virtual void RefPtrCallback();

    void ExtendObjectLifetime();

    void IncStrongRef(const void* objectId);
    void DecStrongRef(const void* objectId);
    // Raw strong count: INITIAL_STRONG_MARK before the first strong reference.
    int GetSptrRefCount();

    // A new weak handle on this object's block, or null without a block.
    WeakRefCounter* CreateWeakRef(void* objectAddress);
    void IncWeakRef(const void* objectId);
    void DecWeakRef(const void* objectId);
    int GetWptrRefCount();

    // Takes a strong reference that the next IncStrongRef absorbs.
    bool AttemptAcquire(const void* objectId);
    // Promotion, when OnAttemptPromoted allows it.
    bool AttemptIncStrongRef(const void* objectId);
    bool IsAttemptAcquireSet();
    bool IsExtendLifeTimeSet();

    // Hooks for derived classes; they run on the thread that made the call,
    // with no lock held.
    virtual void OnFirstStrongRef(const void* objectId);
    virtual void OnLastStrongRef(const void* objectId);
    // Never called by this library.
    virtual void OnLastWeakRef(const void* objectId);
    virtual bool OnAttemptPromoted(const void* objectId);

private:
    void AttachFreshCounter();
    void DetachCounter();
    // The rare ends of IncStrongRef and DecStrongRef, out of their fast paths.
    void FinishIncStrongRef(RefCounter* counter, int strongBefore, int32_t pending, const void* objectId);
    void ReleaseStrongSlowly(RefCounter* counter, const void* objectId);

    RefCounter* counter_;
};

template <typename T>
class WeakPtr;

// Strong pointer: holds one strong reference on its object while not null.
template <typename T>
class sptr {
public:
    sptr() : refs_(nullptr) {}
    sptr(std::nullptr_t) : refs_(nullptr) {}
    sptr(T* other) : refs_(other)
    {
        if (refs_ != nullptr) {
            refs_->IncStrongRef(this);
        }
    }
    sptr(const sptr& other) : sptr(other.refs_) {}
    sptr(sptr&& other) noexcept : refs_(other.refs_) { other.refs_ = nullptr; }
    template <typename O>
    sptr(const sptr<O>& other) : sptr(other.GetRefPtr()) {}
    template <typename O>
    sptr(sptr<O>&& other) noexcept : refs_(other.refs_) { other.refs_ = nullptr; }

    ~sptr()
    {
        if (refs_ != nullptr) {
            refs_->DecStrongRef(this);
        }
    }

    sptr& operator=(T* other)
    {
        if (other != refs_) {
            if (other != nullptr) {
                other->IncStrongRef(this);
            }
            T* old = refs_;
            refs_ = other;
            if (old != nullptr) {
                old->DecStrongRef(this);
            }
        }
        return *this;
    }
    sptr& operator=(const sptr& other) { return *this = other.refs_; }
    template <typename O>
    sptr& operator=(const sptr<O>& other) { return *this = other.GetRefPtr(); }
    sptr& operator=(sptr&& other) noexcept { return MoveFrom(other); }
    template <typename O>
    sptr& operator=(sptr<O>&& other) noexcept { return MoveFrom(other); }

    // Releases the object, leaving this pointer null.
    void reset() { *this = nullptr; }

    T* GetRefPtr() const { return refs_; }
    T* operator->() const { return refs_; }
    T& operator*() const { return *refs_; }
    operator T*() const { return refs_; }

    bool operator==(T* other) const { return refs_ == other; }
    bool operator!=(T* other) const { return refs_ != other; }
    bool operator==(std::nullptr_t) const { return refs_ == nullptr; }
    bool operator!=(std::nullptr_t) const { return refs_ != nullptr; }
    template <typename O>
    bool operator==(const sptr<O>& other) const { return refs_ == other.GetRefPtr(); }
    template <typename O>
    bool operator!=(const sptr<O>& other) const { return refs_ != other.GetRefPtr(); }

private:
    template <typename O>
    friend class sptr;
    friend class WeakPtr<T>;

    struct Adopt {};
    // Takes over a strong reference already taken on the object.
    sptr(T* other, Adopt) : refs_(other) {}

    template <typename O>
    sptr& MoveFrom(sptr<O>& other)
    {
        if (static_cast<const void*>(&other) != static_cast<const void*>(this)) {
            T* old = refs_;
            refs_ = other.refs_;
            other.refs_ = nullptr;
            if (old != nullptr) {
                old->DecStrongRef(this);
            }
        }
        return *this;
    }

    T* refs_;
};

// Weak pointer: keeps the object's counter block, not the object, alive;
// promote() gives a strong pointer while the object may still be held.
template <typename T>
class WeakPtr {
public:
    WeakPtr() : refs_(nullptr), handle_(nullptr) {}
    WeakPtr(std::nullptr_t) : WeakPtr() {}
    WeakPtr(T* other) : refs_(other), handle_(nullptr)
    {
        if (other != nullptr) {
            handle_ = other->CreateWeakRef(other);
            if (handle_ != nullptr) {
                handle_->IncWeakRefCount(this);
            }
        }
    }
    WeakPtr(const sptr<T>& other) : WeakPtr(other.GetRefPtr()) {}
    WeakPtr(const WeakPtr& other) : refs_(other.refs_), handle_(other.handle_)
    {
        if (handle_ != nullptr) {
            handle_->IncWeakRefCount(this);
        }
    }
    WeakPtr(WeakPtr&& other) noexcept : refs_(other.refs_), handle_(other.handle_)
    {
        other.refs_ = nullptr;
        other.handle_ = nullptr;
    }

    ~WeakPtr() { Release(); }

    WeakPtr& operator=(const WeakPtr& other)
    {
        if (other.handle_ != handle_) {
            if (other.handle_ != nullptr) {
                other.handle_->IncWeakRefCount(this);
            }
            Release();
            handle_ = other.handle_;
        }
        refs_ = other.refs_;
        return *this;
    }
    WeakPtr& operator=(WeakPtr&& other) noexcept
    {
        if (&other != this) {
            Release();
            refs_ = other.refs_;
            handle_ = other.handle_;
            other.refs_ = nullptr;
            other.handle_ = nullptr;
        }
        return *this;
    }
    WeakPtr& operator=(T* other) { return *this = WeakPtr(other); }
    WeakPtr& operator=(const sptr<T>& other) { return *this = WeakPtr(other.GetRefPtr()); }

    // A strong pointer to the object, or null when it can no longer be held.
    sptr<T> promote() const
    {
        if (handle_ != nullptr && handle_->AttemptIncStrongRef(this)) {
            return sptr<T>(static_cast<T*>(handle_->GetRefPtr()), typename sptr<T>::Adopt{});
        }
        return sptr<T>();
    }

private:
    void Release()
    {
        if (handle_ != nullptr) {
            WeakRefCounter* handle = handle_;
            handle_ = nullptr;
            handle->DecWeakRefCount(this);
        }
        refs_ = nullptr;
    }

    T* refs_;
    WeakRefCounter* handle_;
};

template <typename T>
using wptr = WeakPtr<T>;

}  // namespace QOVA

#endif  // QOVA_UTILITY_REFERENCE_COUNTING_H
