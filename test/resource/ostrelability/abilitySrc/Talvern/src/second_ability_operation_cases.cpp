// Intent cases: the operation of a want, compared and cloned.
#include "operation.h"
#include "second_ability.h"
#include "second_ability_cases.h"
#include "uri.h"

namespace QOVA {
namespace AppExecFwk {

using AAFwk::Operation;
using AAFwk::OperationBuilder;
using AAFwk::Want;
using namespace SecondCases;

namespace {

// Exercises a want's operation in three ways: reading it back after SetOperation, comparing two
// wants with OperationEquals, and cloning with CloneOperation. Each case builds its own wants,
// reduces its checks to one bool and hands that to Report with the caller's code, so the cases
// share only the constants and the two helpers below. The looping cases reuse one builder for
// successive builds and keep a verdict that stays false after the first mismatch while the
// remaining steps still run.
constexpr int BUILDS = 3;
const std::string ABILITY_NAME = "abilityName";
const std::string BUNDLE_NAME = "bundleName";
const std::string DEVICE_ID = "deviceId";
const std::string ACTION = "action";

// Records the standard fields with the given ability name.
OperationBuilder &Standard(OperationBuilder &builder, const std::string &abilityName)
{
    // Hands back the reference from the last call, so a caller can chain further fields before
    // build(), as WantOperationEqualsCase2 does.
    return builder.WithAbilityName(abilityName).WithBundleName(BUNDLE_NAME).WithDeviceId(DEVICE_ID).WithAction(ACTION);
}

// The clone of the want's operation exists and compares equal to the want.
bool CloneMatches(const Want &want)
{
    return TakeWant(want.CloneOperation(), [&want](const Want &clone) { return clone.OperationEquals(want); });
}

}  // namespace

// A want that was never given an operation must report one equal to a default-constructed
// Operation.
void SecondAbility::WantGetOperationCase1(int code)
{
    Want want;
    Report(code, want.GetOperation() == Operation());
}

void SecondAbility::WantGetOperationCase2(int code)
{
    OperationBuilder builder;
    std::shared_ptr<Operation> operation = builder.WithAbilityName(ABILITY_NAME).WithBundleName(BUNDLE_NAME).build();
    Want want;
    want.SetOperation(*operation);
    Report(code, want.GetOperation() == *operation);
}

// One builder serves all three builds with only the ability name changing, so each SetOperation
// must replace the operation of the round before.
void SecondAbility::WantGetOperationCase3(int code)
{
    Want want;
    OperationBuilder builder;
    bool verdict = true;
    for (int i = 0; i < BUILDS; i++) {
        std::shared_ptr<Operation> operation = builder.WithAbilityName(Numbered(ABILITY_NAME, i)).build();
        want.SetOperation(*operation);
        if (verdict) {
            verdict = want.GetOperation() == *operation;
        }
    }
    Report(code, verdict);
}

void SecondAbility::WantOperationEqualsCase1(int code)
{
    Want first;
    Want second;
    Report(code, first.OperationEquals(second));
}

// The operations agree in bundle name, device, action, entities, flags and URI, so the ability
// name alone must make the wants unequal.
void SecondAbility::WantOperationEqualsCase2(int code)
{
    const std::vector<std::string> entities = {"entities1", "entities2"};
    const Uri uri("uri");
    OperationBuilder firstBuilder;
    OperationBuilder secondBuilder;
    Want first;
    Want second;
    first.SetOperation(*Standard(firstBuilder, ABILITY_NAME).WithEntities(entities).WithFlags(1).WithUri(uri).build());
    second.SetOperation(
        *Standard(secondBuilder, "abilityName2").WithEntities(entities).WithFlags(1).WithUri(uri).build());
    Report(code, !first.OperationEquals(second));
}

// Separate builders are used, so equality has to come from the field values and not from a shared
// builder.
void SecondAbility::WantOperationEqualsCase3(int code)
{
    OperationBuilder firstBuilder;
    OperationBuilder secondBuilder;
    Want first;
    Want second;
    first.SetOperation(*Standard(firstBuilder, ABILITY_NAME).build());
    second.SetOperation(*Standard(secondBuilder, ABILITY_NAME).build());
    Report(code, first.OperationEquals(second));
}

// The first want is fixed with index 2 while the second takes 0, 1 and 2, so the expected results
// are unequal, unequal, equal.
void SecondAbility::WantOperationEqualsCase4(int code)
{
    OperationBuilder firstBuilder;
    Want first;
    first.SetOperation(*Standard(firstBuilder, Numbered(ABILITY_NAME, BUILDS - 1)).build());
    OperationBuilder secondBuilder;
    Want second;
    bool verdict = true;
    for (int i = 0; i < BUILDS; i++) {
        second.SetOperation(*Standard(secondBuilder, Numbered(ABILITY_NAME, i)).build());
        if (verdict) {
            // Only the last build carries the first want's ability name.
            const bool equal = first.OperationEquals(second);
            verdict = (i == BUILDS - 1) ? equal : !equal;
        }
    }
    Report(code, verdict);
}

void SecondAbility::WantCloneOperationCase1(int code)
{
    Want want;
    Report(code, CloneMatches(want));
}

void SecondAbility::WantCloneOperationCase2(int code)
{
    OperationBuilder builder;
    Want want;
    want.SetOperation(*Standard(builder, ABILITY_NAME).build());
    Report(code, CloneMatches(want));
}

void SecondAbility::WantCloneOperationCase3(int code)
{
    OperationBuilder builder;
    Want want;
    bool verdict = true;
    for (int i = 0; i < BUILDS; i++) {
        want.SetOperation(*Standard(builder, Numbered(ABILITY_NAME, i)).build());
        // Kept out of the && below so that the clone is made and compared in every round; inside
        // it, the call would be skipped once verdict is false.
        const bool matches = CloneMatches(want);
        verdict = verdict && matches;
    }
    Report(code, verdict);
}

}  // namespace AppExecFwk
}  // namespace QOVA
