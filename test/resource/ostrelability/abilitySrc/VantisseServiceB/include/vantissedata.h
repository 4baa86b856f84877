// VantisseData: the visibility bundle's data ability. It reports every data
// call it gets ("<name>:<Operation>", code 1) and answers each exactly as the
// base ability does; it stores nothing. It subscribes the control events in
// OnStart, before the base call, with no connection callback, and never
// unsubscribes: the helper's subscriber holds it only weakly.
#ifndef VANTISSESERVICEB_VANTISSEDATA_H
#define VANTISSESERVICEB_VANTISSEDATA_H

#include <memory>
#include <string>
#include <vector>

#include "vantissepageb1.h"

namespace QOVA {
namespace AppExecFwk {

class VantisseData : public Ability {
public:
    ~VantisseData() override = default;

    void OnStart(const AAFwk::Want &want) override;
    int Insert(const Uri &uri, const NativeRdb::ValuesBucket &value) override;
    int Update(const Uri &uri, const NativeRdb::ValuesBucket &value,
        const NativeRdb::DataAbilityPredicates &predicates) override;
    int Delete(const Uri &uri, const NativeRdb::DataAbilityPredicates &predicates) override;
    std::vector<std::string> GetFileTypes(const Uri &uri, const std::string &mimeTypeFilter) override;
    int OpenFile(const Uri &uri, const std::string &mode) override;
    std::shared_ptr<NativeRdb::AbsSharedResultSet> Query(const Uri &uri, const std::vector<std::string> &columns,
        const NativeRdb::DataAbilityPredicates &predicates) override;

private:
    // The operation's report: code 1, the ability's name and the word.
    void Report(const std::string &word);

    STPageAbilityEvent pageAbilityEvent;
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // VANTISSESERVICEB_VANTISSEDATA_H
