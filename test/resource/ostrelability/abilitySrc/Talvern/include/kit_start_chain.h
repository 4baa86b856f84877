// The start chain of the kit abilities that take part in one.
//
// A start want may carry the string parameters "shouldReturn" (ability
// names), "targetBundle" and "targetAbility" (parallel comma-separated
// lists). On activation the ability starts the first element of the lists,
// handing the rest and the unchanged "shouldReturn" on, and terminates
// itself when its name is in "shouldReturn". Each activation consumes the
// chain; a later want fills it again.
#ifndef TALVERN_KIT_START_CHAIN_H
#define TALVERN_KIT_START_CHAIN_H

#include <string>

#include "want.h"

namespace QOVA {
namespace AppExecFwk {

class Ability;

class KitStartChain {
public:
    // Takes the three parameters of `want` (absent ones read as empty).
    void GetWantInfo(const AAFwk::Want &want);
    // Cuts the first element off `list` and returns it: the text before the
    // first `separator`, or the whole list when there is none (the list is
    // then empty). An empty list or separator gives "" and leaves the list.
    static std::string Split(std::string &list, std::string separator);
    void Clear();
    // The activation step: starts the next element through `ability`,
    // terminates `ability` when its name is listed, then clears the chain.
    void Follow(Ability &ability);

    const std::string &ShouldReturn() const { return shouldReturn_; }
    const std::string &TargetBundle() const { return targetBundle_; }
    const std::string &TargetAbility() const { return targetAbility_; }

private:
    std::string shouldReturn_;
    std::string targetBundle_;
    std::string targetAbility_;
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // TALVERN_KIT_START_CHAIN_H
