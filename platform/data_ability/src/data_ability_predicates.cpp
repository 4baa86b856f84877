/*
 * Builds a where clause by plain appending, so calls must come in reading order: EqualTo("a",
 * "1").And().EqualTo("b", "2") gives "a = ? AND b = ?" with the arguments "1", "2".
 */
#include "data_ability_predicates.h"

namespace QOVA {
namespace NativeRdb {

DataAbilityPredicates &DataAbilityPredicates::EqualTo(const std::string &field, const std::string &value)
{
    whereClause_ += field + " = ?";
    whereArgs_.push_back(value);
    return *this;
}

DataAbilityPredicates &DataAbilityPredicates::And()
{
    whereClause_ += " AND ";
    return *this;
}

DataAbilityPredicates &DataAbilityPredicates::Or()
{
    whereClause_ += " OR ";
    return *this;
}

DataAbilityPredicates &DataAbilityPredicates::Limit(int limit)
{
    limit_ = limit < 0 ? -1 : limit;
    return *this;
}

}  // namespace NativeRdb
}  // namespace QOVA
