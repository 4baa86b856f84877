// Intent cases: copies, entities, flags and clearing.
#include "boxed_values.h"
#include "second_ability.h"
#include "second_ability_cases.h"
#include "want_params.h"

namespace QOVA {
namespace AppExecFwk {

using AAFwk::Want;
using namespace SecondCases;

namespace {

const std::string ENTITY = "entity";
const std::string ENTITY1 = "entity1";
const std::string ENTITY2 = "entity2";
const std::string ENTITY3 = "entity3";
// Built from the three names above, so it has to stay below them: constants in one file are
// initialized from top to bottom. Its order matters too, as cases compare it with the list a want
// returns after adding the names in this order.
const std::vector<std::string> ENTITIES = {ENTITY1, ENTITY2, ENTITY3};
// Punctuation, a backslash and the control characters 7 to 13 (35 characters).
const std::string CONTROL_TEXT = "~!@#$%^&*()_+`-=:\";'<>?,./\\|\a\b\f\n\r\t\v";

// Sets the action, assigns the result back, copies the want: the copy's
// action is `action`.
bool CopyKeepsAction(const std::string &action)
{
    Want want;
    // SetAction returns a reference to a Want, so this line runs the copy assignment. If the
    // setter returns its own want, both sides are the same object, and the action must survive
    // that as well.
    want = want.SetAction(action);
    // The copy constructor is a separate path from the assignment above, and the action has to
    // pass through both.
    Want copy(want);
    return copy.GetAction() == action;
}

// Adds the names in list order and returns the want by value, so a case can query the result
// within one expression.
Want WithEntities(const std::vector<std::string> &entities)
{
    Want want;
    for (const auto &entity : entities) {
        want.AddEntity(entity);
    }
    return want;
}

// For "wantEntity" this gives "wantEntity0", "wantEntity1" and "wantEntity2". The count follows
// READS, so the cases that expect the literal 3 depend on it.
std::vector<std::string> NumberedEntities(const std::string &prefix)
{
    std::vector<std::string> entities;
    for (int i = 0; i < READS; i++) {
        entities.push_back(Numbered(prefix, i));
    }
    return entities;
}

// The flag word of a want made with SetFlags(set), or none when `set` is 0,
// then AddFlags of each of `added`.
unsigned int FlagsAfter(unsigned int set, std::initializer_list<unsigned int> added)
{
    Want want;
    // Skipping the call for 0 leaves the flags as a new want has them, so the AddFlags cases start
    // from a word no setter has touched.
    if (set != 0) {
        want.SetFlags(set);
    }
    for (unsigned int flags : added) {
        // Flags are expected to combine bit by bit: starting from 128, adding 64 gives 192.
        want.AddFlags(flags);
    }
    return want.GetFlags();
}

// MAX_FLAGS put in with `put` reads back, and RemoveFlags(MAX_FLAGS) clears
// the word.
bool MaxFlagsRemoved(Want &(Want::*put)(unsigned int))
{
    Want want;
    (want.*put)(MAX_FLAGS);
    // Has to be read before RemoveFlags, which changes the word.
    unsigned int read = want.GetFlags();
    want.RemoveFlags(MAX_FLAGS);
    return read == MAX_FLAGS && want.GetFlags() == 0;
}

}  // namespace

void SecondAbility::WantCopyCase1(int code)
{
    Report(code, CopyKeepsAction("WantCopyCase1"));
}

void SecondAbility::WantAssignCase1(int code)
{
    Report(code, CopyKeepsAction("WantAssignCase1"));
}

void SecondAbility::WantAddEntityCase1(int code)
{
    // An empty name counts as an entity: the expected list has one empty element and is not an
    // empty list.
    Report(code, WithEntities({""}).GetEntities() == std::vector<std::string>{""});
}

void SecondAbility::WantAddEntityCase2(int code)
{
    // The control characters and the backslash must come back exactly as they went in.
    Report(code, WithEntities({CONTROL_TEXT}).GetEntities() == std::vector<std::string>{CONTROL_TEXT});
}

void SecondAbility::WantAddEntityCase3(int code)
{
    Report(code, WithEntities({"", "A", "AA"}).GetEntities().size() == 3);
}

void SecondAbility::WantAddFlagsCase1(int code)
{
    Report(code, FlagsAfter(0, {0}) == 0);
}

void SecondAbility::WantAddFlagsCase2(int code)
{
    Report(code, FlagsAfter(0, {MAX_FLAGS}) == MAX_FLAGS);
}

void SecondAbility::WantAddFlagsCase3(int code)
{
    // Adding 0 changes nothing, then bits 1 and 2 combine to 3.
    Report(code, FlagsAfter(0, {0, 1, 2}) == 3);
}

void SecondAbility::WantClearWantCase1(int code)
{
    // The state the element must return to, compared as a whole instead of name by name.
    ElementName defaultElement;
    Want want;
    want.SetType("type");
    want.SetAction("action");
    want.SetFlags(1);
    want.SetElement(ElementName("deviceId", "bundleName", "abilityName"));
    // The string goes in boxed through WantParams but is read back with GetStringParam, which must
    // give an empty text once the want is cleared.
    AAFwk::WantParams params;
    params.SetParam("keyString", AAFwk::String::Box("valueString"));
    want.SetParams(params);
    want.AddEntity("wantEntity");
    // Each field checked below was filled before this call, so an empty value afterwards comes
    // from the clearing. A field added to the check needs a set above as well.
    Want::ClearWant(&want);
    Report(code, want.GetType().empty() && want.GetAction().empty() && want.GetFlags() == 0 &&
        want.GetElement() == defaultElement && want.GetStringParam("keyString").empty() &&
        want.GetEntities().empty());
}

void SecondAbility::WantClearWantCase2(int code)
{
    Want want;
    want.SetType("type");
    // The second and third calls meet a want that is already cleared, which must do no harm.
    for (int i = 0; i < READS; i++) {
        Want::ClearWant(&want);
    }
    Report(code, want.GetType().empty());
}

void SecondAbility::WantCountEntitiesCase1(int code)
{
    Report(code, Want().CountEntities() == 0);
}

void SecondAbility::WantCountEntitiesCase2(int code)
{
    Report(code, WithEntities(NumberedEntities("wantEntity")).CountEntities() == 3);
}

void SecondAbility::WantGetEntitiesCase1(int code)
{
    Report(code, Want().GetEntities().empty());
}

void SecondAbility::WantGetEntitiesCase2(int code)
{
    Report(code, WithEntities(ENTITIES).GetEntities() == ENTITIES);
}

void SecondAbility::WantGetEntitiesCase3(int code)
{
    Want want = WithEntities(ENTITIES);
    // Each read must return the same names in the same order, so reading may neither use up nor
    // reorder the list.
    Report(code, ReadsMatch(READS, [&want]() { return want.GetEntities(); }, ENTITIES));
}

void SecondAbility::WantGetFlagsCase1(int code)
{
    Report(code, Want().GetFlags() == 0);
}

void SecondAbility::WantGetFlagsCase2(int code)
{
    Report(code, FlagsAfter(128, {}) == 128);
}

void SecondAbility::WantGetFlagsCase3(int code)
{
    Want want;
    want.SetFlags(128);
    // The u suffix makes the expected value unsigned, like the flag words, so the template does
    // not compare signed with unsigned.
    Report(code, ReadsMatch(READS, [&want]() { return want.GetFlags(); }, 128u));
}

void SecondAbility::WantHasEntityCase1(int code)
{
    Report(code, !Want().HasEntity(ENTITY));
}

void SecondAbility::WantHasEntityCase2(int code)
{
    // "entity" is the beginning of "entity2", so the lookup must compare whole names and not
    // prefixes.
    Report(code, !WithEntities({ENTITY}).HasEntity(ENTITY2));
}

void SecondAbility::WantHasEntityCase3(int code)
{
    Report(code, WithEntities({ENTITY, ENTITY2}).HasEntity(ENTITY));
}

void SecondAbility::WantHasEntityCase4(int code)
{
    Want want;
    bool result = true;
    for (const auto &entity : NumberedEntities(ENTITY)) {
        want.AddEntity(entity);
        // Each name is looked up right after it was added, while the names of earlier passes are
        // still in the list.
        result = result && want.HasEntity(entity);
    }
    Report(code, result);
}

void SecondAbility::WantRemoveEntityCase1(int code)
{
    Want want;
    // Stays false unless the else branch runs, so a new want that claims to have the entity fails
    // the case.
    bool result = false;
    if (want.HasEntity(ENTITY)) {
        want.RemoveEntity(ENTITY);
    } else {
        int count = want.CountEntities();
        // Removing a name that is not there must leave the list empty and the count at 0.
        want.RemoveEntity(ENTITY);
        result = count == 0 && !want.HasEntity(ENTITY) && want.GetEntities().empty() && want.CountEntities() == 0;
    }
    Report(code, result);
}

void SecondAbility::WantRemoveEntityCase2(int code)
{
    Want want = WithEntities({ENTITY});
    // The reverse of the case before: only the branch where the added entity is found can turn
    // this true.
    bool result = false;
    if (!want.HasEntity(ENTITY)) {
        want.RemoveEntity(ENTITY);
    } else {
        int count = want.CountEntities();
        want.RemoveEntity(ENTITY);
        result = count == 1 && !want.HasEntity(ENTITY) && want.CountEntities() == 0;
    }
    Report(code, result);
}

void SecondAbility::WantRemoveEntityCase3(int code)
{
    Want want;
    want.AddEntity(ENTITY1);
    bool result = want.HasEntity(ENTITY1);
    want.AddEntity(ENTITY2);
    result = result && want.HasEntity(ENTITY2);
    want.AddEntity(ENTITY3);
    // After the third add the whole list is compared, which also checks the order of adding.
    result = result && want.HasEntity(ENTITY3) && want.GetEntities() == ENTITIES;
    if (result) {
        int count = want.CountEntities();
        want.RemoveEntity(ENTITY1);
        result = count == 3 && !want.HasEntity(ENTITY1);
    } else {
        // The first entity is removed on this path too, so the removals below start from the same
        // state either way. The result is already false and stays so.
        want.RemoveEntity(ENTITY1);
    }
    want.RemoveEntity(ENTITY2);
    result = result && !want.HasEntity(ENTITY2);
    want.RemoveEntity(ENTITY3);
    Report(code, result && !want.HasEntity(ENTITY3) && want.CountEntities() == 0);
}

void SecondAbility::WantRemoveEntityCase4(int code)
{
    const std::string entity = PUNCTUATION_BLANKS;
    Want want = WithEntities({entity});
    bool had = want.HasEntity(entity);
    want.RemoveEntity(entity);
    Report(code, had && !want.HasEntity(entity));
}

void SecondAbility::WantRemoveEntityCase5(int code)
{
    Report(code, WithEntities(NumberedEntities(ENTITY)).CountEntities() == 3);
}

void SecondAbility::WantRemoveFlagsCase1(int code)
{
    Want want;
    unsigned int before = want.GetFlags();
    // Bit 1 is not set, so removing it must leave 0 and not flip the bit on.
    want.RemoveFlags(1);
    Report(code, before == 0 && want.GetFlags() == 0);
}

void SecondAbility::WantRemoveFlagsCase2(int code)
{
    Want want;
    unsigned int before = want.GetFlags();
    want.AddFlags(1);
    unsigned int set = want.GetFlags();
    want.RemoveFlags(1);
    Report(code, before == 0 && set == 1 && want.GetFlags() == 0);
}

void SecondAbility::WantRemoveFlagsCase3(int code)
{
    Want want;
    unsigned int before = want.GetFlags();
    want.SetFlags(MAX_FLAGS);
    unsigned int set = want.GetFlags();
    want.RemoveFlags(1);
    // MAX_FLAGS with its lowest bit cleared; all its other bits must stay.
    Report(code, before == 0 && set == MAX_FLAGS && want.GetFlags() == 0x7FFFFFFE);
}

void SecondAbility::WantRemoveFlagsCase4(int code)
{
    Want want;
    unsigned int before = want.GetFlags();
    want.SetFlags(32);
    want.AddFlags(1024);
    unsigned int set = want.GetFlags();
    want.RemoveFlags(1);
    unsigned int afterOne = want.GetFlags();
    want.RemoveFlags(1024);
    // 32 | 1024 is 1056. Removing 1, which is not set, leaves 1056, and removing 1024 leaves 32.
    Report(code, before == 0 && set == 1056 && afterOne == 1056 && want.GetFlags() == 32);
}

void SecondAbility::WantRemoveFlagsCase5(int code)
{
    Want want;
    want.SetFlags(MAX_FLAGS);
    // The u suffixes make the list one of unsigned int. Removing 0 changes nothing, and removing 1
    // and 2 clears the two lowest bits, hence the ending C.
    for (unsigned int flags : {0u, 1u, 2u}) {
        want.RemoveFlags(flags);
    }
    Report(code, want.GetFlags() == 0x7FFFFFFC);
}

void SecondAbility::WantSetFlagsCase1(int code)
{
    WantGetFlagsCase1(code);
}

void SecondAbility::WantSetFlagsCase2(int code)
{
    Report(code, FlagsAfter(MAX_FLAGS, {}) == MAX_FLAGS);
}

void SecondAbility::WantSetFlagsCase3(int code)
{
    Want want;
    want.RemoveFlags(MAX_FLAGS);
    Report(code, want.GetFlags() == 0);
}

void SecondAbility::WantSetFlagsCase4(int code)
{
    Report(code, MaxFlagsRemoved(&Want::SetFlags));
}

void SecondAbility::WantSetFlagsCase5(int code)
{
    WantAddFlagsCase2(code);
}

void SecondAbility::WantSetFlagsCase6(int code)
{
    Report(code, MaxFlagsRemoved(&Want::AddFlags));
}

void SecondAbility::WantSetFlagsCase7(int code)
{
    Report(code, FlagsAfter(128, {64}) == 192);
}

void SecondAbility::WantSetFlagsCase8(int code)
{
    Want want;
    want.AddFlags(64);
    // Setting replaces the whole word: the 64 is dropped and the result is 128, not 192.
    want.SetFlags(128);
    Report(code, want.GetFlags() == 128);
}

void SecondAbility::WantSetFlagsCase9(int code)
{
    Want want;
    want.AddFlags(64);
    want.RemoveFlags(128);
    Report(code, want.GetFlags() == 64);
}

void SecondAbility::WantSetFlagsCase10(int code)
{
    Want want;
    unsigned int start = want.GetFlags();
    want.AddFlags(0);
    unsigned int afterZero = want.GetFlags();
    want.AddFlags(1);
    unsigned int afterOne = want.GetFlags();
    want.AddFlags(2);
    // The last read has to happen here, before anything is removed. With a start of 0 the word
    // goes 0, 1, 3.
    bool added = afterZero == start && afterOne == (start | 1) && want.GetFlags() == (start | 3);

    unsigned int full = want.GetFlags();
    want.RemoveFlags(0);
    unsigned int removedZero = want.GetFlags();
    want.RemoveFlags(1);
    unsigned int removedOne = want.GetFlags();
    want.RemoveFlags(2);
    // The way back from a full word of 3: removing 0 leaves 3, removing 1 leaves 2, and removing 2
    // leaves 0.
    Report(code, added && removedZero == full && removedOne == (full & ~1u) && want.GetFlags() == (full & ~3u));
}

void SecondAbility::WantSetFlagsCase11(int code)
{
    Want want;
    want.SetFlags(0);
    unsigned int zero = want.GetFlags();
    want.SetFlags(1);
    unsigned int one = want.GetFlags();
    // Must replace the 1 set before; combining the two would give 3.
    want.SetFlags(2);
    Report(code, zero == 0 && one == 1 && want.GetFlags() == 2);
}

}  // namespace AppExecFwk
}  // namespace QOVA
