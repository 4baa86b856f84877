#include "utility/reference_counting.h"

namespace QOVA {

namespace {
// Bits of lifetimeFlags_ besides LIFETIME_EXTENDED, owned by the block:
// a destroy callback is set (the object exists), and the one call of the
// destroy callback has been claimed.
constexpr int32_t FLAG_CALLBACK_SET = 0x100;
constexpr int32_t FLAG_DESTROY_CLAIMED = 0x200;

// A strong reference changes the strong and the weak count together. The two
// 32-bit counts are adjacent (strong first, little-endian), so one 64-bit
// operation on the pair does both.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the count pair is laid out little-endian");
static_assert(sizeof(std::atomic<int32_t>) == sizeof(int32_t), "the counts are plain 32-bit words");
constexpr uint64_t ONE_STRONG_ONE_WEAK = (uint64_t{1} << 32) | 1u;
using CountPairWord = uint64_t __attribute__((may_alias));

CountPairWord* CountPair(std::atomic<int32_t>& strongCount)
{
    return reinterpret_cast<CountPairWord*>(&strongCount);
}

int32_t StrongOf(uint64_t pair)
{
    return static_cast<int32_t>(static_cast<uint32_t>(pair));
}

int32_t WeakOf(uint64_t pair)
{
    return static_cast<int32_t>(static_cast<uint32_t>(pair >> 32));
}
}  // namespace

RefCounter::RefCounter()
    : strongCount_(INITIAL_STRONG_MARK), weakCount_(0), holderCount_(0), lifetimeFlags_(0), attemptCount_(0)
{
}

RefCounter::~RefCounter() = default;

void RefCounter::SetCallback(const RefPtrCallback& callback)
{
    destroyCallback_ = callback;
    if (destroyCallback_) {
        lifetimeFlags_.fetch_or(FLAG_CALLBACK_SET, std::memory_order_release);
    } else {
        lifetimeFlags_.fetch_and(~FLAG_CALLBACK_SET, std::memory_order_release);
    }
}

void RefCounter::RemoveCallback()
{
    lifetimeFlags_.fetch_and(~FLAG_CALLBACK_SET, std::memory_order_release);
    destroyCallback_ = nullptr;
}

bool RefCounter::IsRefPtrValid() const
{
    return (lifetimeFlags_.load(std::memory_order_acquire) & FLAG_CALLBACK_SET) != 0;
}

void RefCounter::IncRefCount()
{
    holderCount_.fetch_add(1, std::memory_order_relaxed);
}

void RefCounter::DecRefCount()
{
    if (holderCount_.load(std::memory_order_relaxed) <= 0) {
        return;
    }
    if (holderCount_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        delete this;
    }
}

int RefCounter::GetRefCount() const
{
    return holderCount_.load(std::memory_order_relaxed);
}

int RefCounter::IncStrongRefCount(const void*)
{
    int32_t current = strongCount_.load(std::memory_order_relaxed);
    if (current < 0) {
        return current;
    }
    int32_t before = strongCount_.fetch_add(1, std::memory_order_relaxed);
    if (before == INITIAL_STRONG_MARK) {
        strongCount_.fetch_sub(INITIAL_STRONG_MARK, std::memory_order_release);
    }
    return before;
}

int RefCounter::DecStrongRefCount(const void*)
{
    int32_t current = strongCount_.load(std::memory_order_relaxed);
    if (current == INITIAL_STRONG_MARK || current <= 0) {
        return current;
    }
    // Acquire too: the release of the last strong reference destroys the object.
    return strongCount_.fetch_sub(1, std::memory_order_acq_rel);
}

int RefCounter::GetStrongRefCount() const
{
    return strongCount_.load(std::memory_order_relaxed);
}

int RefCounter::IncWeakRefCount(const void*)
{
    return AddWeakRef();
}

// IncStrongRefCount followed by IncWeakRefCount; returns the strong count before.
inline int RefCounter::IncStrongAndWeak()
{
    uint64_t before = __atomic_fetch_add(CountPair(strongCount_), ONE_STRONG_ONE_WEAK, __ATOMIC_RELAXED);
    int32_t strongBefore = StrongOf(before);
    if (strongBefore > 0 && strongBefore != INITIAL_STRONG_MARK && WeakOf(before) != 0) {
        return strongBefore;
    }
    return FinishIncStrongAndWeak(before);
}

__attribute__((noinline)) int RefCounter::FinishIncStrongAndWeak(uint64_t before)
{
    int32_t strongBefore = StrongOf(before);
    if (strongBefore < 0) {
        // A negative strong count is left alone: take back the strong half
        // (the 64-bit inverse also undoes a carry into the weak half).
        __atomic_fetch_sub(CountPair(strongCount_), 1, __ATOMIC_RELAXED);
        return strongBefore;
    }
    if (WeakOf(before) == 0) {
        IncRefCount();
    }
    if (strongBefore == INITIAL_STRONG_MARK) {
        strongCount_.fetch_sub(INITIAL_STRONG_MARK, std::memory_order_release);
    }
    return strongBefore;
}

// DecStrongRefCount followed by DecWeakRefCount, done at once when neither can
// be the last; false (and nothing done) otherwise. The last strong reference
// keeps its weak half while OnLastStrongRef runs, so it takes the long way.
inline bool RefCounter::DecStrongAndWeakIfNotLast()
{
    CountPairWord* pairAddress = CountPair(strongCount_);
#if defined(__x86_64__) || defined(__i386__)
    // Ask for the line in exclusive state: the read below then does not cost a
    // second transfer of a contended line before the swap.
    __asm__ volatile("prefetchw %0" : : "m"(*pairAddress));
#endif
    uint64_t pair = __atomic_load_n(pairAddress, __ATOMIC_RELAXED);
    for (;;) {
        int32_t strong = StrongOf(pair);
        if (strong <= 1 || strong == INITIAL_STRONG_MARK || WeakOf(pair) <= 1) {
            return false;
        }
        if (__atomic_compare_exchange_n(pairAddress, &pair, pair - ONE_STRONG_ONE_WEAK, true, __ATOMIC_RELEASE,
            __ATOMIC_RELAXED)) {
            return true;
        }
    }
}

// Weak references hold the block together, as one holder: a releaser of a
// strong reference still makes its weak decrement on the block after another
// thread may have destroyed the object.
int RefCounter::AddWeakRef()
{
    int32_t before = weakCount_.fetch_add(1, std::memory_order_relaxed);
    if (before == 0) {
        IncRefCount();
    }
    return before;
}

int RefCounter::DecWeakRefCount(const void*)
{
    return ReleaseWeak(false);
}

// The destroy rule of a weak decrement: the last weak reference destroys the
// object; the weak half of the release of the last strong reference of an
// ordinary object destroys it even with weak references left. Any other weak
// release that finds the strong count at 0 leaves it: the releaser of the last
// strong reference may still be running its hook.
// The releaser destroys the object before its own decrement: once that is
// done another thread may release the last weak reference and the block.
int RefCounter::ReleaseWeak(bool releasedLastStrong)
{
    int32_t current = weakCount_.load(std::memory_order_relaxed);
    if (current <= 0) {
        return current;
    }
    if (releasedLastStrong && !IsLifeTimeExtended() && strongCount_.load(std::memory_order_acquire) == 0) {
        DestroyOnce();
    }
    int32_t before = weakCount_.fetch_sub(1, std::memory_order_acq_rel);
    if (before == 1) {
        DestroyOnce();
        DecRefCount();  // the weak references' hold; may delete this block
    }
    return before;
}

// Calls the destroy callback at most once. The callback deletes the object,
// whose destructor may delete this block: nothing here is touched afterwards.
void RefCounter::DestroyOnce()
{
    int32_t flags = lifetimeFlags_.fetch_or(FLAG_DESTROY_CLAIMED, std::memory_order_acq_rel);
    if ((flags & FLAG_DESTROY_CLAIMED) != 0 || (flags & FLAG_CALLBACK_SET) == 0) {
        return;
    }
    // A copy, because the object's destructor empties the member while it runs.
    RefPtrCallback destroy = destroyCallback_;
    if (destroy) {
        destroy();
    }
}

int RefCounter::GetWeakRefCount() const
{
    return weakCount_.load(std::memory_order_relaxed);
}

void RefCounter::SetAttemptAcquire()
{
    attemptCount_.fetch_add(1, std::memory_order_relaxed);
}

bool RefCounter::IsAttemptAcquireSet() const
{
    return attemptCount_.load(std::memory_order_relaxed) > 0;
}

void RefCounter::ClearAttemptAcquire()
{
    attemptCount_.fetch_sub(1, std::memory_order_relaxed);
}

void RefCounter::ExtendObjectLifetime()
{
    lifetimeFlags_.fetch_or(LIFETIME_EXTENDED, std::memory_order_relaxed);
}

bool RefCounter::IsLifeTimeExtended() const
{
    return (lifetimeFlags_.load(std::memory_order_relaxed) & LIFETIME_EXTENDED) != 0;
}

bool RefCounter::AttemptIncStrongRef(const void*, int& outCount)
{
    int32_t current = strongCount_.load(std::memory_order_relaxed);
    AddWeakRef();

    bool swapped = false;
    while (current > 0 && current != INITIAL_STRONG_MARK) {
        if (strongCount_.compare_exchange_weak(current, current + 1, std::memory_order_relaxed)) {
            swapped = true;
            break;
        }
    }
    bool extended = IsLifeTimeExtended();
    if (!swapped) {
        if (current == INITIAL_STRONG_MARK && !extended) {
            while (current > 0 &&
                !strongCount_.compare_exchange_weak(current, current + 1, std::memory_order_relaxed)) {
            }
        } else if (extended) {
            // An object kept by its weak references can be revived from 0.
            current = strongCount_.fetch_add(1, std::memory_order_relaxed);
        }
    }

    // Only the promotion that replaced the mark itself removes it; another one
    // may see the mark plus its own increment before the mark is subtracted.
    if (current == INITIAL_STRONG_MARK) {
        outCount = current;
        strongCount_.fetch_sub(INITIAL_STRONG_MARK, std::memory_order_release);
        return true;
    }
    if (current > 0 || (current == 0 && extended)) {
        return true;
    }
    ReleaseWeak(false);
    return false;
}

WeakRefCounter::WeakRefCounter(RefCounter* counter, void* objectAddress)
    : weakCount_(0), counter_(counter), objectAddress_(objectAddress)
{
    if (counter_ != nullptr) {
        counter_->IncRefCount();
    }
}

WeakRefCounter::~WeakRefCounter()
{
    if (counter_ != nullptr) {
        counter_->DecRefCount();
    }
}

void* WeakRefCounter::GetRefPtr()
{
    // Atomic accesses: handles are shared by weak pointers on several threads.
    void* address = __atomic_load_n(&objectAddress_, __ATOMIC_RELAXED);
    if (address != nullptr && counter_ != nullptr && counter_->IsRefPtrValid()) {
        return address;
    }
    if (address != nullptr) {
        __atomic_store_n(&objectAddress_, nullptr, __ATOMIC_RELAXED);
    }
    return nullptr;
}

void WeakRefCounter::IncWeakRefCount(const void* objectId)
{
    if (weakCount_.fetch_add(1, std::memory_order_relaxed) == 0 && counter_ != nullptr) {
        counter_->IncWeakRefCount(objectId);
    }
}

void WeakRefCounter::DecWeakRefCount(const void*)
{
    if (weakCount_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        if (counter_ != nullptr) {
            counter_->ReleaseWeak(false);
        }
        delete this;
    }
}

bool WeakRefCounter::AttemptIncStrongRef(const void* objectId)
{
    // An object destroyed without its strong count reaching 0 (never strongly
    // held, or detached by a copy assignment) cannot be promoted: the strong
    // reference would have no object to release it through.
    if (counter_ == nullptr || !counter_->IsRefPtrValid()) {
        return false;
    }
    int unused = 0;
    return counter_->AttemptIncStrongRef(objectId, unused);
}

RefBase::RefBase() : counter_(nullptr)
{
    AttachFreshCounter();
}

RefBase::RefBase(const RefBase&) : counter_(nullptr)
{
    AttachFreshCounter();
}

RefBase& RefBase::operator=(const RefBase& other)
{
    if (&other != this) {
        DetachCounter();
        AttachFreshCounter();
    }
    return *this;
}

RefBase::RefBase(RefBase&& other) noexcept : counter_(other.counter_)
{
    other.counter_ = nullptr;
    if (counter_ != nullptr) {
        // The block must destroy this object, not the one moved from.
        counter_->SetCallback([this] { RefPtrCallback(); });
    }
}

RefBase& RefBase::operator=(RefBase&& other) noexcept
{
    if (counter_ == other.counter_) {
        return *this;
    }
    DetachCounter();
    counter_ = other.counter_;
    other.counter_ = nullptr;
    if (counter_ != nullptr) {
        counter_->SetCallback([this] { RefPtrCallback(); });
    }
    return *this;
}

RefBase::~RefBase()
{
    DetachCounter();
}

void RefBase::AttachFreshCounter()
{
    counter_ = new RefCounter();
    counter_->IncRefCount();
    counter_->SetCallback([this] { RefPtrCallback(); });
}

void RefBase::DetachCounter()
{
    if (counter_ != nullptr) {
        counter_->RemoveCallback();
        counter_->DecRefCount();
        counter_ = nullptr;
    }
}

void RefBase::RefPtrCallback()
{
    delete this;
}

void RefBase::ExtendObjectLifetime()
{
    if (counter_ != nullptr) {
        counter_->ExtendObjectLifetime();
    }
}

void RefBase::IncStrongRef(const void* objectId)
{
    RefCounter* counter = counter_;
    if (counter == nullptr) {
        return;
    }
    // Read before the increment, so the read does not wait for it.
    int32_t pending = counter->attemptCount_.load(std::memory_order_relaxed);
    int strongBefore = counter->IncStrongAndWeak();
    if (strongBefore != INITIAL_STRONG_MARK && pending <= 0) {
        return;
    }
    FinishIncStrongRef(counter, strongBefore, pending, objectId);
}

__attribute__((noinline)) void RefBase::FinishIncStrongRef(
    RefCounter* counter, int strongBefore, int32_t pending, const void* objectId)
{
    if (strongBefore == INITIAL_STRONG_MARK) {
        OnFirstStrongRef(objectId);
    }
    // Give back the reference of a pending AttemptAcquire; a pending attempt is
    // claimed by one IncStrongRef only.
    while (pending > 0) {
        if (counter->attemptCount_.compare_exchange_weak(pending, pending - 1, std::memory_order_relaxed)) {
            counter->DecStrongRefCount(objectId);
            counter->ReleaseWeak(false);
            break;
        }
    }
}

void RefBase::DecStrongRef(const void* objectId)
{
    // The block is read once: once the strong count is down, another thread
    // may destroy the object; the weak reference still held keeps the block.
    RefCounter* counter = counter_;
    if (counter == nullptr || counter->DecStrongAndWeakIfNotLast()) {
        return;
    }
    ReleaseStrongSlowly(counter, objectId);
}

__attribute__((noinline)) void RefBase::ReleaseStrongSlowly(RefCounter* counter, const void* objectId)
{
    int before = counter->DecStrongRefCount(objectId);
    if (before == 1) {
        OnLastStrongRef(objectId);
        counter->ReleaseWeak(true);
    } else {
        counter->ReleaseWeak(false);
    }
}

int RefBase::GetSptrRefCount()
{
    return counter_ != nullptr ? counter_->GetStrongRefCount() : 0;
}

WeakRefCounter* RefBase::CreateWeakRef(void* objectAddress)
{
    return counter_ != nullptr ? new WeakRefCounter(counter_, objectAddress) : nullptr;
}

void RefBase::IncWeakRef(const void* objectId)
{
    if (counter_ != nullptr) {
        counter_->IncWeakRefCount(objectId);
    }
}

void RefBase::DecWeakRef(const void*)
{
    if (counter_ != nullptr) {
        counter_->ReleaseWeak(false);
    }
}

int RefBase::GetWptrRefCount()
{
    return counter_ != nullptr ? counter_->GetWeakRefCount() : 0;
}

bool RefBase::AttemptAcquire(const void* objectId)
{
    if (counter_ == nullptr) {
        return false;
    }
    int count = 0;
    if (!counter_->AttemptIncStrongRef(objectId, count)) {
        return false;
    }
    counter_->SetAttemptAcquire();
    if (count == INITIAL_STRONG_MARK) {
        OnFirstStrongRef(objectId);
    }
    return true;
}

bool RefBase::AttemptIncStrongRef(const void* objectId)
{
    if (counter_ == nullptr || !OnAttemptPromoted(objectId)) {
        return false;
    }
    int count = 0;
    bool promoted = counter_->AttemptIncStrongRef(objectId, count);
    if (count == INITIAL_STRONG_MARK) {
        OnFirstStrongRef(objectId);
    }
    return promoted;
}

bool RefBase::IsAttemptAcquireSet()
{
    return counter_ != nullptr && counter_->IsAttemptAcquireSet();
}

bool RefBase::IsExtendLifeTimeSet()
{
    return counter_ != nullptr && counter_->IsLifeTimeExtended();
}

void RefBase::OnFirstStrongRef(const void*) {}

void RefBase::OnLastStrongRef(const void*) {}

void RefBase::OnLastWeakRef(const void*) {}

bool RefBase::OnAttemptPromoted(const void*)
{
    return true;
}

}  // namespace QOVA
