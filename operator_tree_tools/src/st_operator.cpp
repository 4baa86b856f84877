#include "st_operator.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <utility>

namespace STtools {

std::atomic<int> StOperator::countChild{0};

StOperator::StOperator() : abilityType_("0")
{
    ++countChild;
}

StOperator::StOperator(const std::string &abilityType, const std::string &bundleName, const std::string &abilityName,
    const std::string &operatorName, const std::string &message)
    : abilityType_(abilityType),
      bundleName_(bundleName),
      abilityName_(abilityName),
      operatorName_(operatorName),
      message_(message)
{
    ++countChild;
}

StOperator::StOperator(const StOperator &other)
    : childOperator_(other.childOperator_),
      abilityType_(other.abilityType_),
      bundleName_(other.bundleName_),
      abilityName_(other.abilityName_),
      operatorName_(other.operatorName_),
      message_(other.message_)
{
    ++countChild;
}

StOperator &StOperator::operator=(const StOperator &other)
{
    if (this != &other) {
        std::vector<std::shared_ptr<StOperator>> old = std::move(childOperator_);
        childOperator_ = other.childOperator_;
        abilityType_ = other.abilityType_;
        bundleName_ = other.bundleName_;
        abilityName_ = other.abilityName_;
        operatorName_ = other.operatorName_;
        message_ = other.message_;
        ReleaseNodes(std::move(old));
    }
    return *this;
}

StOperator::~StOperator()
{
    ReleaseNodes(std::move(childOperator_));
    --countChild;
}

// Drops the references in `nodes`. A node held by nobody else gives its
// children to the worklist before it goes, so its destructor finds no
// children and no destructor runs inside another.
void StOperator::ReleaseNodes(std::vector<std::shared_ptr<StOperator>> nodes)
{
    while (!nodes.empty()) {
        std::shared_ptr<StOperator> node = std::move(nodes.back());
        nodes.pop_back();
        if (node != nullptr && node.use_count() == 1) {
            for (auto &child : node->childOperator_) {
                nodes.push_back(std::move(child));
            }
            node->childOperator_.clear();
        }
    }
}

void StOperator::SetAbilityType(const std::string &abilityType)
{
    abilityType_ = abilityType;
}

void StOperator::SetBundleName(const std::string &bundleName)
{
    bundleName_ = bundleName;
}

void StOperator::SetAbilityName(const std::string &abilityName)
{
    abilityName_ = abilityName;
}

void StOperator::SetOperatorName(const std::string &operatorName)
{
    operatorName_ = operatorName;
}

void StOperator::SetMessage(const std::string &message)
{
    message_ = message;
}

std::string StOperator::GetAbilityType() const
{
    return abilityType_;
}

std::string StOperator::GetBundleName() const
{
    return bundleName_;
}

std::string StOperator::GetAbilityName() const
{
    return abilityName_;
}

std::string StOperator::GetOperatorName() const
{
    return operatorName_;
}

std::string StOperator::GetMessage() const
{
    return message_;
}

void StOperator::AddChildOperator(std::shared_ptr<StOperator> child)
{
    if (child != nullptr) {
        childOperator_.push_back(std::move(child));
    }
}

std::vector<std::shared_ptr<StOperator>> StOperator::GetChildOperator() const
{
    return childOperator_;
}

std::vector<std::shared_ptr<StOperator>> StOperator::PopChildOperator()
{
    std::vector<std::shared_ptr<StOperator>> children = std::move(childOperator_);
    childOperator_.clear();
    return children;
}

int StOperator::GetCountChild()
{
    return countChild;
}

namespace {

// A node's entries: its child count, then its five string fields.
constexpr size_t ENTRIES_PER_NODE = 6;
constexpr int FIELD_COUNT = 5;
using Setter = void (StOperator::*)(const std::string &);
constexpr Setter FIELD_SETTERS[FIELD_COUNT] = {
    &StOperator::SetAbilityType,
    &StOperator::SetBundleName,
    &StOperator::SetAbilityName,
    &StOperator::SetOperatorName,
    &StOperator::SetMessage,
};

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// A child count: leading white space, one optional sign, then digits up to
// the first other character. False when there is no digit or the value lies
// outside the int range.
bool ParseCount(const std::string &text, int &count)
{
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Accumulated as a negative number: INT_MIN has no positive counterpart.
    long long value = 0;
    const size_t firstDigit = i;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 - (text[i] - '0');
        if (value < INT_MIN) {
            return false;
        }
    }
    if (i == firstDigit) {
        return false;
    }
    if (!negative) {
        if (-value > INT_MAX) {
            return false;
        }
        value = -value;
    }
    count = static_cast<int>(value);
    return true;
}

}  // namespace

void PushOperatorInVector(std::vector<std::string> &vectorOperator, const StOperator &parentOperator)
{
    // Pre-order with an explicit stack of (node, index of its next child).
    auto walk = [&parentOperator](auto &&visit) {
        std::vector<std::pair<const StOperator *, size_t>> pending;
        const StOperator *node = &parentOperator;
        while (node != nullptr) {
            visit(*node);
            pending.emplace_back(node, 0);
            node = nullptr;
            while (node == nullptr && !pending.empty()) {
                auto &top = pending.back();
                if (top.second < top.first->childOperator_.size()) {
                    node = top.first->childOperator_[top.second++].get();
                } else {
                    pending.pop_back();
                }
            }
        }
    };
    // Room first: growing a long list step by step moves every entry often.
    size_t nodes = 0;
    walk([&nodes](const StOperator &) { ++nodes; });
    const size_t needed = vectorOperator.size() + nodes * ENTRIES_PER_NODE;
    if (needed > vectorOperator.capacity()) {
        vectorOperator.reserve(std::max(needed, 2 * vectorOperator.capacity()));
    }
    walk([&vectorOperator](const StOperator &node) {
        vectorOperator.push_back(std::to_string(node.childOperator_.size()));
        vectorOperator.push_back(node.abilityType_);
        vectorOperator.push_back(node.bundleName_);
        vectorOperator.push_back(node.abilityName_);
        vectorOperator.push_back(node.operatorName_);
        vectorOperator.push_back(node.message_);
    });
}

std::vector<std::string> SerializationStOperatorToVector(const StOperator &parentOperator)
{
    std::vector<std::string> vectorOperator;
    PushOperatorInVector(vectorOperator, parentOperator);
    return vectorOperator;
}

bool PullOperatorFromVector(StOperator &parentOperator, std::vector<std::string> &vectorOperator)
{
    // Entries are read by position and removed together at the end: removing
    // each from the front of a vector would cost the whole rest every time.
    const size_t size = vectorOperator.size();
    size_t next = 0;
    bool wellFormed = true;
    // Nodes whose children are still being read, with how many remain.
    std::vector<std::pair<StOperator *, int>> pending;
    StOperator *node = &parentOperator;
    while (node != nullptr) {
        if (next == size) {
            wellFormed = false;
            break;
        }
        int count = 0;
        if (!ParseCount(vectorOperator[next++], count)) {
            wellFormed = false;
            count = 0;
        }
        int field = 0;
        for (; field < FIELD_COUNT && next < size; ++field) {
            (node->*FIELD_SETTERS[field])(vectorOperator[next++]);
        }
        if (field < FIELD_COUNT) {
            wellFormed = false;
            break;
        }
        if (count > 0) {
            pending.emplace_back(node, count);
        }
        node = nullptr;
        while (!pending.empty() && pending.back().second == 0) {
            pending.pop_back();
        }
        if (pending.empty()) {
            break;
        }
        // A child is made only while its count entry is there to read.
        if (next == size) {
            wellFormed = false;
            break;
        }
        --pending.back().second;
        auto child = std::make_shared<StOperator>();
        node = child.get();
        pending.back().first->AddChildOperator(std::move(child));
    }
    vectorOperator.erase(vectorOperator.begin(), vectorOperator.begin() + static_cast<std::ptrdiff_t>(next));
    return wellFormed;
}

bool DeserializationStOperatorFromVector(StOperator &parentOperator, std::vector<std::string> &vectorOperator)
{
    return PullOperatorFromVector(parentOperator, vectorOperator);
}

}  // namespace STtools
