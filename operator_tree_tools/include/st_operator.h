// The operator tree of the data bundles: a chain of operations across
// abilities, and its flattened form as a list of strings.
//
// A node names a target ability (its type, bundle and name), an operation on
// it and an argument; its children are the operations that follow. The
// flattened form is pre-order, six entries per node:
//
//   child count (decimal), ability type, bundle name, ability name,
//   operator name, message
//
// followed by the flattened form of each child, first child first. There is
// no header, separator or escaping; any entry may be empty.
//
// Ownership: a node shares its children (std::shared_ptr) and holds no
// reference to its parent. Whoever holds the root owns the tree; a child
// lives while some node or caller still refers to it.
//
// Rebuilding reads a list that comes from outside (start parameters, query
// columns), so it trusts nothing in it: it never reads past the end, never
// throws on bad text, and makes a node only while entries are left. Flattening,
// rebuilding and destroying use no recursion, so a tree of any depth is safe
// on any thread's stack.
//
// Thread safety: a tree is built and walked by one thread at a time. The live
// node count (GetCountChild) may be read and changed from any thread.
#ifndef OPERATOR_TREE_TOOLS_ST_OPERATOR_H
#define OPERATOR_TREE_TOOLS_ST_OPERATOR_H

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace STtools {

class StOperator {
public:
    // Ability type "0" (page ability), the other strings empty, no children.
    StOperator();
    StOperator(const std::string &abilityType, const std::string &bundleName, const std::string &abilityName,
        const std::string &operatorName, const std::string &message);
    // A copy is one more live node; it shares the children of `other`.
    StOperator(const StOperator &other);
    StOperator &operator=(const StOperator &other);
    // Drops this node's children; descendants that nobody else holds are
    // released one by one, without recursion.
    ~StOperator();

    void SetAbilityType(const std::string &abilityType);
    void SetBundleName(const std::string &bundleName);
    void SetAbilityName(const std::string &abilityName);
    void SetOperatorName(const std::string &operatorName);
    void SetMessage(const std::string &message);
    std::string GetAbilityType() const;
    std::string GetBundleName() const;
    std::string GetAbilityName() const;
    std::string GetOperatorName() const;
    std::string GetMessage() const;

    // Appends `child` to the children; an empty pointer changes nothing.
    void AddChildOperator(std::shared_ptr<StOperator> child);
    // A copy of the children list; the nodes are shared, and stay children.
    std::vector<std::shared_ptr<StOperator>> GetChildOperator() const;
    // The children list as it was; this node is left without children.
    std::vector<std::shared_ptr<StOperator>> PopChildOperator();

    // Number of StOperator objects alive in the process.
    static int GetCountChild();

private:
    friend void PushOperatorInVector(std::vector<std::string> &vectorOperator, const StOperator &parentOperator);

    static void ReleaseNodes(std::vector<std::shared_ptr<StOperator>> nodes);

    std::vector<std::shared_ptr<StOperator>> childOperator_;
    std::string abilityType_;
    std::string bundleName_;
    std::string abilityName_;
    std::string operatorName_;
    std::string message_;

    static std::atomic<int> countChild;
};

// Appends the flattened form of the subtree at `parentOperator` to the end of
// `vectorOperator`; what the list held stays in front.
void PushOperatorInVector(std::vector<std::string> &vectorOperator, const StOperator &parentOperator);

// The flattened form of the tree at `parentOperator`, alone in a new list.
std::vector<std::string> SerializationStOperatorToVector(const StOperator &parentOperator);

// Rebuilds one subtree from the front of `vectorOperator` into
// `parentOperator` and removes every entry it read; entries after the subtree
// stay. Fields read replace the node's; new children come after any it had.
//
// A count entry is read as a decimal integer: leading white space, one
// optional sign, digits; what follows the digits is ignored. A count of zero
// or below gives a leaf.
//
// Returns true when the list began with one whole, well-formed tree. False
// when it did not:
//  - a count entry holds no digit or a value outside the int range: that node
//    still takes its five fields but gets no children, and the rebuild goes on;
//  - the list ends before the tree does (an empty list included): fields read
//    so far stay, the rest of that node keeps what it held, and no further
//    node is made.
// Callers may ignore the result and walk whatever children the root holds.
bool PullOperatorFromVector(StOperator &parentOperator, std::vector<std::string> &vectorOperator);

// The same as PullOperatorFromVector: the caller's list is consumed.
bool DeserializationStOperatorFromVector(StOperator &parentOperator, std::vector<std::string> &vectorOperator);

}  // namespace STtools

#endif  // OPERATOR_TREE_TOOLS_ST_OPERATOR_H
