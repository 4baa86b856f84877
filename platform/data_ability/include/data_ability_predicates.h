// DataAbilityPredicates: which rows a data ability's Delete, Update and
// Query act on, as a where-clause text with "?" placeholders and their
// arguments, and an optional row limit. Empty by default. No SQL is ever run:
// the stand-in only carries the text.
//
// Building: EqualTo(field, value) appends "field = ?" and the value; And()
// and Or() append " AND " and " OR "; Limit(n) sets the limit (-1: none).
//
// Thread safety: none; one user at a time.
#ifndef QOVA_PLATFORM_DATA_ABILITY_PREDICATES_H
#define QOVA_PLATFORM_DATA_ABILITY_PREDICATES_H

#include <string>
#include <vector>

namespace QOVA {
namespace NativeRdb {

class DataAbilityPredicates {
public:
    DataAbilityPredicates() = default;
    explicit DataAbilityPredicates(const std::string &whereClause) : whereClause_(whereClause) {}

    DataAbilityPredicates &EqualTo(const std::string &field, const std::string &value);
    DataAbilityPredicates &And();
    DataAbilityPredicates &Or();
    DataAbilityPredicates &Limit(int limit);

    const std::string &GetWhereClause() const { return whereClause_; }
    const std::vector<std::string> &GetWhereArgs() const { return whereArgs_; }
    int GetLimit() const { return limit_; }
    void SetWhereClause(const std::string &whereClause) { whereClause_ = whereClause; }
    void SetWhereArgs(const std::vector<std::string> &whereArgs) { whereArgs_ = whereArgs; }

private:
    std::string whereClause_;
    std::vector<std::string> whereArgs_;
    int limit_ = -1;
};

}  // namespace NativeRdb
}  // namespace QOVA

#endif  // QOVA_PLATFORM_DATA_ABILITY_PREDICATES_H
