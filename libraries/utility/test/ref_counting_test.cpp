/*
 * Checks reference-counted objects that are released through strong and weak pointers, from the
 * smart pointers down to the counter block beneath them. A test object reports its hook calls and
 * its destruction to a separate record, so the results can still be read once the object is gone.
 * That record must outlive the object, so the tests declare it first. Single-threaded cases run
 * fixed sequences and compare the counts after each step, while the concurrent ones release a
 * group of threads at one moment and check the totals after joining them.
 */
#include "utility/reference_counting.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace QOVA;

namespace {

// What happened to one object: hook calls and destruction.
struct Record {
    // The counters are atomic because the concurrency tests run hooks and destructors on worker
    // threads.
    std::atomic<int> first{0};
    std::atomic<int> last{0};
    std::atomic<int> destroyed{0};
    std::atomic<int> promotedAsked{0};
    bool allowPromotion = true;
    std::function<void()> onLastStrong;
};

// The defaulted copy and move operations copy record_ as a plain pointer, so a copied or moved-to
// object reports to the same Record as its source until record_ is set again.
class Tracked : public RefBase {
public:
    explicit Tracked(Record* record) : record_(record) {}
    Tracked(const Tracked& other) = default;
    Tracked& operator=(const Tracked& other) = default;
    Tracked(Tracked&& other) noexcept = default;
    Tracked& operator=(Tracked&& other) noexcept = default;
    ~Tracked() override { record_->destroyed++; }

    void OnFirstStrongRef(const void*) override { record_->first++; }
    void OnLastStrongRef(const void*) override
    {
        // Counted before the callback runs, so the callback already sees this release in last.
        record_->last++;
        if (record_->onLastStrong) {
            record_->onLastStrong();
        }
    }
    bool OnAttemptPromoted(const void*) override
    {
        record_->promotedAsked++;
        return record_->allowPromotion;
    }

    // Not owned. It is public so that a test can point a moved-to object back at its own Record.
    Record* record_;
};

// The strong count of an object that has not been strongly held yet. It tells "not yet" apart from
// 0, which means the strong references have gone.
constexpr int MARK = INITIAL_STRONG_MARK;

// A sequence of operations on one object with the counts expected after each.
struct State {
    // A plain pointer that holds no reference, so it can be used for reading counts only until the
    // object is destroyed.
    Tracked* object = nullptr;
    sptr<Tracked> a;
    sptr<Tracked> b;
    WeakPtr<Tracked> w1;
    WeakPtr<Tracked> w2;
    sptr<Tracked> promoted;
};

struct Step {
    const char* name;
    std::function<void(State&)> op;
    int strong;  // ignored once destroyed
    // Each strong reference also takes a weak one, and WeakPtr copies share one handle that counts
    // once. Two sptr and two WeakPtr copies of one handle therefore give strong 2 and weak 3.
    int weak;
    int destroyed;
};

// Steps act on one shared State, so a row's expected counts depend on the rows before it;
// inserting or moving a row changes what the later ones must say.
void RunSteps(const std::vector<Step>& steps, bool extended)
{
    Record record;
    // Declared after record so that it is destroyed first: references left in it after an early
    // return may still destroy the object, whose destructor writes to record.
    State state;
    state.object = new Tracked(&record);
    if (extended) {
        state.object->ExtendObjectLifetime();
    }
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.op(state);
        // This has to be an ASSERT. If the object died earlier than expected, going on would read
        // counts through a dangling pointer.
        ASSERT_EQ(record.destroyed.load(), step.destroyed);
        if (step.destroyed == 0) {
            EXPECT_EQ(state.object->GetSptrRefCount(), step.strong);
            EXPECT_EQ(state.object->GetWptrRefCount(), step.weak);
        }
    }
    // At most one, not exactly one: an object held just by weak references reports no first strong
    // reference, and reviving an extended object from 0 must not report a second.
    EXPECT_LE(record.first.load(), 1);
}

// Without the extended lifetime, the last strong release destroys the object even though w1 still
// refers to it. The later rows check that promoting and dropping that leftover weak pointer does
// not destroy it again.
TEST(RefCountingCounts, OrdinaryObject)
{
    RunSteps({
        {"new", [](State&) {}, MARK, 0, 0},
        {"first sptr", [](State& s) { s.a = s.object; }, 1, 1, 0},
        {"copied sptr", [](State& s) { s.b = s.a; }, 2, 2, 0},
        {"self assignment", [](State& s) { s.b = s.b; }, 2, 2, 0},
        {"weak from sptr", [](State& s) { s.w1 = s.a; }, 2, 3, 0},
        {"weak copy shares handle", [](State& s) { s.w2 = s.w1; }, 2, 3, 0},
        {"promote", [](State& s) { s.promoted = s.w1.promote(); }, 3, 4, 0},
        {"drop promoted", [](State& s) { s.promoted.reset(); }, 2, 3, 0},
        {"move sptr", [](State& s) { s.b = std::move(s.a); }, 1, 2, 0},
        {"drop one weak", [](State& s) { s.w2 = nullptr; }, 1, 2, 0},
        {"drop last sptr", [](State& s) { s.b.reset(); }, 0, 0, 1},
        {"promote after death", [](State& s) { s.promoted = s.w1.promote(); }, 0, 0, 1},
        {"drop last weak", [](State& s) { s.w1 = nullptr; }, 0, 0, 1},
    }, false);
}

// With the extended lifetime, strong 0 leaves the object alive while weak references remain, so
// promotion can take the strong count from 0 back to 1. Destruction waits for the last weak
// reference.
TEST(RefCountingCounts, ExtendedLifetime)
{
    RunSteps({
        {"new", [](State&) {}, MARK, 0, 0},
        {"first sptr", [](State& s) { s.a = s.object; }, 1, 1, 0},
        {"weak", [](State& s) { s.w1 = s.a; }, 1, 2, 0},
        {"second weak", [](State& s) { s.w2 = WeakPtr<Tracked>(s.object); }, 1, 3, 0},
        {"drop last sptr", [](State& s) { s.a.reset(); }, 0, 2, 0},
        {"promote revives", [](State& s) { s.promoted = s.w1.promote(); }, 1, 3, 0},
        {"drop promoted", [](State& s) { s.promoted.reset(); }, 0, 2, 0},
        {"drop a weak", [](State& s) { s.w1 = nullptr; }, 0, 1, 0},
        {"drop last weak", [](State& s) { s.w2 = nullptr; }, 0, 0, 1},
    }, true);
}

// A WeakPtr built from the raw pointer makes a new handle, while a copy shares the old one. So w2
// first shares w1's handle (weak 1), then gets its own (weak 2), and dropping w1 ends the first
// handle (weak 1). The last drop destroys the object although its strong count never left MARK.
TEST(RefCountingCounts, WeakOnlyObject)
{
    RunSteps({
        {"weak", [](State& s) { s.w1 = s.object; }, MARK, 1, 0},
        {"weak copy", [](State& s) { s.w2 = s.w1; }, MARK, 1, 0},
        {"second handle", [](State& s) { s.w2 = WeakPtr<Tracked>(s.object); }, MARK, 2, 0},
        {"drop one", [](State& s) { s.w1 = nullptr; }, MARK, 1, 0},
        {"drop last", [](State& s) { s.w2 = nullptr; }, 0, 0, 1},
    }, false);
}

TEST(RefCountingHooks, CalledOnceEach)
{
    Record record;
    {
        sptr<Tracked> a(new Tracked(&record));
        sptr<Tracked> b = a;
        sptr<Tracked> c = b;
        EXPECT_EQ(record.first.load(), 1);
        b.reset();
        c.reset();
        // The strong count has gone from 3 to 1 here, so the last-reference hook must not have run
        // yet.
        EXPECT_EQ(record.last.load(), 0);
    }
    EXPECT_EQ(record.first.load(), 1);
    EXPECT_EQ(record.last.load(), 1);
    EXPECT_EQ(record.destroyed.load(), 1);
}

TEST(RefCountingPromotion, BeforeAnyStrongReference)
{
    Record record;
    auto* object = new Tracked(&record);
    WeakPtr<Tracked> weak(object);
    {
        sptr<Tracked> strong = weak.promote();
        ASSERT_EQ(strong.GetRefPtr(), object);
        EXPECT_EQ(object->GetSptrRefCount(), 1);
        // One for the weak handle and one that came with the promoted strong reference.
        EXPECT_EQ(object->GetWptrRefCount(), 2);
        // The weak path asks no hook and reports no first reference.
        EXPECT_EQ(record.first.load(), 0);
        EXPECT_EQ(record.promotedAsked.load(), 0);
    }
    // The last-reference hook runs even though the first-reference hook did not, so the two calls
    // are not guaranteed to come in pairs.
    EXPECT_EQ(record.last.load(), 1);
    EXPECT_EQ(record.destroyed.load(), 1);
    EXPECT_EQ(weak.promote(), nullptr);
}

TEST(RefCountingPromotion, RefusedByHook)
{
    Record record;
    record.allowPromotion = false;
    sptr<Tracked> strong(new Tracked(&record));
    // Called on the object itself, the attempt asks OnAttemptPromoted. A refusal must leave both
    // counts at 1, with nothing for the caller to give back.
    EXPECT_FALSE(strong->AttemptIncStrongRef(&strong));
    EXPECT_EQ(strong->GetSptrRefCount(), 1);
    EXPECT_EQ(strong->GetWptrRefCount(), 1);

    WeakPtr<Tracked> weak(strong);
    // Promotion through the weak handle does not ask the hook, so it succeeds while allowPromotion
    // is still false.
    EXPECT_NE(weak.promote(), nullptr);
}

TEST(RefCountingPromotion, AttemptAcquireAbsorbedByIncStrongRef)
{
    Record record;
    auto* object = new Tracked(&record);
    // Takes a strong reference before any sptr exists and sets a flag saying that the next strong
    // increment is already paid for.
    ASSERT_TRUE(object->AttemptAcquire(object));
    EXPECT_TRUE(object->IsAttemptAcquireSet());
    EXPECT_EQ(object->GetSptrRefCount(), 1);
    EXPECT_EQ(record.first.load(), 1);
    {
        sptr<Tracked> adopted(object);
        // The count stays at 1 instead of rising to 2, and the flag is used up. Were it counted
        // twice, the release at the end of this block would leave 1 and the object would not be
        // destroyed.
        EXPECT_EQ(object->GetSptrRefCount(), 1);
        EXPECT_EQ(object->GetWptrRefCount(), 1);
        EXPECT_FALSE(object->IsAttemptAcquireSet());
    }
    EXPECT_EQ(record.destroyed.load(), 1);
}

TEST(RefCountingWeakHandle, GetRefPtrAfterDeath)
{
    Record record;
    auto* object = new Tracked(&record);
    WeakRefCounter* handle = object->CreateWeakRef(object);
    // The handle is used without a WeakPtr, so the test takes its weak count by hand and must give
    // it back at the end.
    handle->IncWeakRefCount(&handle);
    EXPECT_EQ(handle->GetRefPtr(), object);
    { sptr<Tracked> strong(object); }
    ASSERT_EQ(record.destroyed.load(), 1);
    EXPECT_EQ(handle->GetRefPtr(), nullptr);
    // Asked a second time because the answer has to stay null on repeated calls.
    EXPECT_EQ(handle->GetRefPtr(), nullptr);
    EXPECT_FALSE(handle->AttemptIncStrongRef(&handle));
    handle->DecWeakRefCount(&handle);  // deletes the handle and the block
}

// An object destroyed directly, never strongly held: its weak handle reports
// no object and refuses promotion instead of taking a reference nobody can
// give back.
TEST(RefCountingWeakHandle, ObjectDestroyedDirectly)
{
    Record record;
    WeakRefCounter* handle = nullptr;
    {
        // On the stack, so the scope ends its life with the strong count still at MARK and one
        // weak reference outstanding.
        Tracked local(&record);
        handle = local.CreateWeakRef(&local);
        handle->IncWeakRefCount(&handle);
    }
    EXPECT_EQ(handle->GetRefPtr(), nullptr);
    EXPECT_FALSE(handle->AttemptIncStrongRef(&handle));
    // For a living object, dropping the last weak reference with the strong count at MARK would
    // destroy it, as in WeakOnlyObject. Here the object is already gone, so this must release just
    // the handle and the block.
    handle->DecWeakRefCount(&handle);
}

TEST(RefCountingBlock, HolderCounts)
{
    auto* counter = new RefCounter();
    // A new block has no holders, so the test registers itself as the first; the handle's
    // constructor then adds the second.
    counter->IncRefCount();
    int marker = 0;
    auto* handle = new WeakRefCounter(counter, &marker);
    EXPECT_EQ(counter->GetRefCount(), 2);
    EXPECT_FALSE(counter->IsRefPtrValid());
    // Null although the handle was given &marker: the block has no destroy callback, so it does
    // not count as having a valid object.
    EXPECT_EQ(handle->GetRefPtr(), nullptr);
    delete handle;
    EXPECT_EQ(counter->GetRefCount(), 1);
    counter->DecRefCount();  // the last holder: the block deletes itself
}

// A counter block on the heap, held by the test as its object would hold it.
class HeldBlock {
public:
    HeldBlock() : block_(new RefCounter()) { block_->IncRefCount(); }
    // A copy would release the same holder count twice.
    HeldBlock(const HeldBlock&) = delete;
    HeldBlock& operator=(const HeldBlock&) = delete;
    ~HeldBlock() { block_->DecRefCount(); }
    RefCounter& operator*() const { return *block_; }

private:
    RefCounter* block_;
};

// Direct block operations: each returns the value before; refused decrements
// leave the count unchanged.
TEST(RefCountingBlock, OperationTable)
{
    HeldBlock block;
    RefCounter& counter = *block;
    struct Row {
        const char* name;
        std::function<int()> op;
        // The value the operation returns, which is the count before it; the three fields below
        // are the counts after it.
        int result;
        int strong;
        int weak;
        int holders;
    };
    // The rows run in order on one block. Unlike a strong reference taken through an object, a
    // strong increment here leaves the weak count alone. The first weak reference adds a holder (1
    // to 2), further ones do not, and the last weak release gives it back (2 to 1).
    const Row rows[] = {
        {"dec strong on mark refused", [&] { return counter.DecStrongRefCount(nullptr); }, MARK, MARK, 0, 1},
        {"dec weak at 0 refused", [&] { return counter.DecWeakRefCount(nullptr); }, 0, MARK, 0, 1},
        {"first strong", [&] { return counter.IncStrongRefCount(nullptr); }, MARK, 1, 0, 1},
        {"weak holds the block", [&] { return counter.IncWeakRefCount(nullptr); }, 0, 1, 1, 2},
        {"second strong", [&] { return counter.IncStrongRefCount(nullptr); }, 1, 2, 1, 2},
        {"second weak", [&] { return counter.IncWeakRefCount(nullptr); }, 1, 2, 2, 2},
        {"dec strong", [&] { return counter.DecStrongRefCount(nullptr); }, 2, 1, 2, 2},
        {"dec last strong", [&] { return counter.DecStrongRefCount(nullptr); }, 1, 0, 2, 2},
        {"dec strong at 0 refused", [&] { return counter.DecStrongRefCount(nullptr); }, 0, 0, 2, 2},
        {"dec weak", [&] { return counter.DecWeakRefCount(nullptr); }, 2, 0, 1, 2},
        {"dec last weak", [&] { return counter.DecWeakRefCount(nullptr); }, 1, 0, 0, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.op(), row.result);
        EXPECT_EQ(counter.GetStrongRefCount(), row.strong);
        EXPECT_EQ(counter.GetWeakRefCount(), row.weak);
        EXPECT_EQ(counter.GetRefCount(), row.holders);
    }
    EXPECT_FALSE(counter.IsLifeTimeExtended());
    counter.ExtendObjectLifetime();
    EXPECT_TRUE(counter.IsLifeTimeExtended());
    counter.SetAttemptAcquire();
    EXPECT_TRUE(counter.IsAttemptAcquireSet());
    counter.ClearAttemptAcquire();
    EXPECT_FALSE(counter.IsAttemptAcquireSet());
}

TEST(RefCountingBlock, HolderDecrementAtZeroRefused)
{
    // On the stack, so the decrement has to be refused: a block that deleted itself here would
    // free memory that did not come from the heap.
    RefCounter counter;
    counter.DecRefCount();
    EXPECT_EQ(counter.GetRefCount(), 0);
}

// A callback that does not empty itself: the block must still call it once,
// not once for the weak decrement that finds the strong count at 0 and again
// for the one that takes the weak count from 1.
TEST(RefCountingBlock, DestroyCallbackCalledOnce)
{
    HeldBlock block;
    RefCounter& counter = *block;
    int calls = 0;
    counter.SetCallback([&calls] { calls++; });
    counter.IncStrongRefCount(nullptr);
    counter.IncWeakRefCount(nullptr);
    counter.IncWeakRefCount(nullptr);
    // Strong goes from 1 to 0 with weak at 2. The next decrement then finds strong at 0, and the
    // one after it takes weak from 1 to 0; both meet a condition for destroying.
    counter.DecStrongRefCount(nullptr);
    counter.DecWeakRefCount(nullptr);
    counter.DecWeakRefCount(nullptr);
    EXPECT_EQ(calls, 1);
    // Validity follows from a callback being set, not from whether it has been called.
    EXPECT_TRUE(counter.IsRefPtrValid());
    // The callback refers to calls, which goes out of scope before block does, so it is removed
    // first.
    counter.RemoveCallback();
    EXPECT_FALSE(counter.IsRefPtrValid());
}

// A weak release that runs while the last strong release is still in its
// hook must not destroy the object under it, with or without the extended
// lifetime.
TEST(RefCountingLifetime, NotDestroyedInsideLastStrongHook)
{
    for (bool extended : {false, true}) {
        SCOPED_TRACE(extended ? "extended" : "ordinary");
        Record record;
        auto* object = new Tracked(&record);
        if (extended) {
            object->ExtendObjectLifetime();
        }
        // Two separate handles, so the hook makes two real weak releases rather than dropping two
        // copies of one.
        WeakPtr<Tracked> weak(object);
        WeakPtr<Tracked> other(object);
        // Starts at -1 so that the check for 0 below also proves that the hook ran.
        int destroyedInHook = -1;
        record.onLastStrong = [&] {
            // Limited to the ordinary case, because an extended object may be revived from a
            // strong count of 0.
            if (!extended) {
                EXPECT_EQ(weak.promote(), nullptr);
            }
            other = nullptr;
            weak = nullptr;  // the last weak reference
            destroyedInHook = record.destroyed.load();
        };
        { sptr<Tracked> strong(object); }
        EXPECT_EQ(destroyedInHook, 0);
        EXPECT_EQ(record.destroyed.load(), 1);
    }
}

TEST(RefCountingCopyMove, CopyGetsFreshBlock)
{
    Record record;
    sptr<Tracked> original(new Tracked(&record));
    // The original has a strong count of 1, but counts belong to one object and are not copied:
    // the copy starts at MARK with no weak references.
    Tracked copy(*original);
    EXPECT_EQ(copy.GetSptrRefCount(), MARK);
    EXPECT_EQ(copy.GetWptrRefCount(), 0);

    Tracked assigned(&record);
    // This handle belongs to the block that assigned has before the assignment, which is why the
    // weak count reads 0 afterwards and promotion fails.
    WeakPtr<Tracked> weak(&assigned);
    assigned = *original;
    EXPECT_EQ(assigned.GetSptrRefCount(), MARK);
    EXPECT_EQ(assigned.GetWptrRefCount(), 0);
    EXPECT_EQ(weak.promote(), nullptr);  // the old block lost its object
    EXPECT_EQ(original->GetSptrRefCount(), 1);

    std::vector<Tracked> values(3, copy);
    for (Tracked& value : values) {
        EXPECT_EQ(value.GetSptrRefCount(), MARK);
    }
}

TEST(RefCountingCopyMove, MovedFromIgnoresCounting)
{
    Record record;
    Tracked source(&record);
    Tracked target(std::move(source));
    EXPECT_EQ(target.GetSptrRefCount(), MARK);
    source.IncStrongRef(&source);
    source.IncWeakRef(&source);
    source.ExtendObjectLifetime();
    // Reads 0, not MARK, even after the increments above: a moved-from object accepts the counting
    // calls but does nothing with them.
    EXPECT_EQ(source.GetSptrRefCount(), 0);
    EXPECT_EQ(source.GetWptrRefCount(), 0);
    EXPECT_FALSE(source.IsExtendLifeTimeSet());
    EXPECT_FALSE(source.AttemptAcquire(&source));
    EXPECT_FALSE(source.AttemptIncStrongRef(&source));
    EXPECT_EQ(source.CreateWeakRef(&source), nullptr);
    EXPECT_EQ(record.first.load(), 0);
}

// After a move, the block destroys the object it moved to, not the source.
TEST(RefCountingCopyMove, MovedObjectIsTheOneDestroyed)
{
    Record sourceRecord;
    Record targetRecord;
    auto* source = new Tracked(&sourceRecord);
    auto* target = new Tracked(&targetRecord);
    *target = std::move(*source);
    // The move assignment also copied record_ from source, so it must be pointed back, or the
    // destruction would be counted in sourceRecord.
    target->record_ = &targetRecord;
    auto* constructed = new Tracked(std::move(*target));
    constructed->record_ = &targetRecord;
    { sptr<Tracked> strong(constructed); }
    EXPECT_EQ(targetRecord.destroyed.load(), 1);
    EXPECT_EQ(sourceRecord.destroyed.load(), 0);
    // The moved-from objects are no longer managed by counts and are deleted by hand. This has to
    // follow the checks, since deleting target raises targetRecord.destroyed to 2.
    delete source;
    delete target;
}

TEST(RefCountingPointers, SptrOperators)
{
    Record record;
    auto* object = new Tracked(&record);
    sptr<Tracked> null;
    EXPECT_TRUE(null == nullptr);
    EXPECT_EQ(null.GetRefPtr(), nullptr);
    sptr<Tracked> strong(object);
    EXPECT_TRUE(strong == object);
    EXPECT_TRUE(strong != nullptr);
    EXPECT_EQ(&*strong, object);
    EXPECT_EQ(strong->record_, &record);
    // Converting to the base type shares the same count, so this is a second strong reference.
    sptr<RefBase> base = strong;
    EXPECT_EQ(object->GetSptrRefCount(), 2);
    // Moving hands the reference over: the source becomes null and the count stays at 2.
    sptr<RefBase> moved = std::move(base);
    EXPECT_EQ(base, nullptr);
    EXPECT_EQ(object->GetSptrRefCount(), 2);
    moved = strong;  // same object: no change
    EXPECT_EQ(object->GetSptrRefCount(), 2);
    moved = nullptr;
    EXPECT_EQ(object->GetSptrRefCount(), 1);
    sptr<Tracked> other = strong;
    strong = std::move(other);  // both held it: one reference goes
    EXPECT_EQ(object->GetSptrRefCount(), 1);
}

// Runs body(t) on `threads` threads released at one moment, and alongside()
// on this thread at the same moment.
void RunTogether(int threads, const std::function<void(int)>& body, const std::function<void()>& alongside = {})
{
    std::atomic<int> ready{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        // t is copied because the loop goes on changing it; the rest can be captured by reference
        // because the threads are joined before this function returns.
        workers.emplace_back([&, t] {
            ready++;
            while (!go.load()) {
                std::this_thread::yield();
            }
            body(t);
        });
    }
    // Without this wait, early threads could finish before later ones start, and the operations
    // would hardly overlap.
    while (ready.load() < threads) {
        std::this_thread::yield();
    }
    go = true;
    // Calling an empty std::function throws, and the default argument is empty.
    if (alongside) {
        alongside();
    }
    for (auto& worker : workers) {
        worker.join();
    }
}

constexpr int kThreads = 8;

// Concurrency: many threads taking and dropping strong and weak references and
// promoting while the last owner lets go.
TEST(RefCountingConcurrency, TakeDropAndPromote)
{
    for (int round = 0; round < 100; ++round) {
        Record record;
        sptr<Tracked> owner(new Tracked(&record));
        WeakPtr<Tracked> weak(owner);
        std::vector<sptr<Tracked>> strongs(kThreads);
        std::vector<WeakPtr<Tracked>> weaks(kThreads, weak);
        // Even threads start with a strong reference of their own, odd ones with a weak pointer
        // alone. With owner that makes 5 strong references, and whichever goes last triggers the
        // destruction.
        for (int t = 0; t < kThreads; t += 2) {
            strongs[t] = owner;
        }
        RunTogether(kThreads, [&](int t) {
            for (int i = 0; i < 50; ++i) {
                sptr<Tracked> promoted = weaks[t].promote();
                // Null is a valid result on an odd thread once the strong references are gone.
                // When promotion does succeed, the object must stay alive for as long as promoted
                // is held.
                if (promoted != nullptr) {
                    WeakPtr<Tracked> extra(promoted);
                    sptr<Tracked> copy = promoted;
                    EXPECT_EQ(record.destroyed.load(), 0);
                }
                WeakPtr<Tracked> copied = weaks[t];
            }
            strongs[t].reset();
            weaks[t] = nullptr;
        }, [&] { owner.reset(); });
        EXPECT_EQ(weak.promote(), nullptr);
        ASSERT_EQ(record.destroyed.load(), 1);
        EXPECT_EQ(record.first.load(), 1);
        // Exactly one: once the strong count has reached 0, a late promotion must fail rather than
        // revive the object and cause a second last release.
        EXPECT_EQ(record.last.load(), 1);
    }
}

// Many first references to an object that was never strongly held, half by
// promotion: the mark is removed once, and every one ends as one strong
// reference.
TEST(RefCountingConcurrency, FirstPromotionsRemoveMarkOnce)
{
    for (int round = 0; round < 300; ++round) {
        Record record;
        auto* object = new Tracked(&record);
        WeakPtr<Tracked> weak(object);
        std::vector<sptr<Tracked>> held(kThreads);
        RunTogether(kThreads, [&](int t) {
            if (t % 2 == 0) {
                held[t] = weak.promote();
            } else {
                held[t] = object;
            }
        });
        // Eight references taken from MARK must read 8; removing the mark twice or not at all
        // would give another number. The weak count is 9: one for each strong reference and one
        // for the shared handle.
        ASSERT_EQ(object->GetSptrRefCount(), kThreads);
        EXPECT_EQ(object->GetWptrRefCount(), kThreads + 1);
        // 0 if a promotion removed the mark, since that path reports no first reference, or 1 if a
        // direct assignment got there first.
        EXPECT_LE(record.first.load(), 1);
        held.clear();
        EXPECT_EQ(record.destroyed.load(), 1);
    }
}

TEST(RefCountingConcurrency, ExtendedLifetimeReleases)
{
    for (int round = 0; round < 100; ++round) {
        Record record;
        auto* object = new Tracked(&record);
        object->ExtendObjectLifetime();
        // The elements are copies of one temporary, so they share a single handle and the weak
        // count stays at 1 until owner adds its own.
        std::vector<WeakPtr<Tracked>> weaks(kThreads, WeakPtr<Tracked>(object));
        sptr<Tracked> owner(object);
        RunTogether(kThreads, [&](int t) {
            for (int i = 0; i < 20; ++i) {
                // This must succeed even after owner has let go: the thread's own weak pointer
                // keeps the extended object alive, so the strong count can rise from 0 again.
                EXPECT_NE(weaks[t].promote(), nullptr);
            }
            weaks[t] = nullptr;
        }, [&] { owner.reset(); });
        // Either a worker's weak release or owner's release may come last; whichever it is, the
        // object is destroyed once.
        EXPECT_EQ(record.destroyed.load(), 1);
    }
}

}  // namespace
