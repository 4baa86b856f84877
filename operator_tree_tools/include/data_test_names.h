// The data-test protocol between the outside test driver and the abilities
// of the data bundles: the two event names, the operator names and ability
// types of the operator tree (st_operator.h), and every ability's code.
//
// The driver publishes TEST_EVENT_NAME with the code of the ability meant and
// a data string; every ability reports on ABILITY_EVENT_NAME with its own
// code. A kit data ability's lifecycle-callbacks object reports with the own
// code plus 1, its lifecycle observer with plus 2; those codes occur only in
// reports.
//
// The strings are namespace-scope const objects, so every source file that
// includes this header builds its own copy at load time, in this order, and
// destroys it at exit. A data source file registers its abilities from
// load-time constructors (as the kit bundle does) that run before its
// constants are built, so registration must read none of them.
#ifndef OPERATOR_TREE_TOOLS_DATA_TEST_NAMES_H
#define OPERATOR_TREE_TOOLS_DATA_TEST_NAMES_H

#include <string>

namespace QOVA {
namespace AppExecFwk {

// Events.
const std::string ABILITY_EVENT_NAME = "event_data_ability_callback";
const std::string TEST_EVENT_NAME = "event_data_test_action";

// Operator names. OPERATOR_QUERY is also the report word, the completion name
// of the query wait and the table name and cell text of a query's result.
const std::string OPERATOR_INSERT = "Insert";
const std::string OPERATOR_DELETE = "Delete";
const std::string OPERATOR_UPDATE = "Update";
const std::string OPERATOR_QUERY = "Query";
const std::string OPERATOR_GETFILETYPES = "GetFileTypes";
const std::string OPERATOR_OPENFILE = "OpenFile";
const std::string OPERATOR_GETTYPE = "GetType";
const std::string OPERATOR_TEST_LIFECYCLE = "TestLifeCycle";
const std::string OPERATOR_GET_LIFECYCLE_STATE = "GetLifecycleState";

// Ability types of a tree node. The runners act on page and data abilities.
const std::string ABILITY_TYPE_PAGE = "0";
const std::string ABILITY_TYPE_SERVICE = "1";
const std::string ABILITY_TYPE_DATA = "2";

// Codes. Kit data bundle A.
constexpr int KIT_DATA_A1_CODE = 250;
constexpr int KIT_DATA_A1_CALLBACKS_CODE = 251;
constexpr int KIT_DATA_A1_OBSERVER_CODE = 252;
constexpr int KIT_DATA_A2_CODE = 260;
constexpr int KIT_DATA_A2_CALLBACKS_CODE = 261;
constexpr int KIT_DATA_A2_OBSERVER_CODE = 262;
constexpr int KIT_DATA_A3_CODE = 290;
constexpr int KIT_DATA_A3_CALLBACKS_CODE = 291;
constexpr int KIT_DATA_A3_OBSERVER_CODE = 292;
constexpr int KIT_PAGE_A_CODE = 130;
constexpr int KIT_SERVICE_A_CODE = 310;
// Kit data bundle B.
constexpr int KIT_DATA_B_CODE = 270;
constexpr int KIT_DATA_B_CALLBACKS_CODE = 271;
constexpr int KIT_DATA_B_OBSERVER_CODE = 272;
constexpr int KIT_PAGE_B_CODE = 140;
constexpr int KIT_SERVICE_B_CODE = 320;
// Data bundles A, B and C.
constexpr int DATA_A_CODE = 210;
constexpr int PAGE_A_CODE = 110;
constexpr int DATA_B_CODE = 220;
constexpr int PAGE_B_CODE = 120;
constexpr int DATA_C1_CODE = 230;
constexpr int DATA_C2_CODE = 240;
// The kit service abilities' "OnConnect" and "OnDisconnect" reports.
constexpr int KIT_SERVICE_CONNECT_CODE = 1;

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // OPERATOR_TREE_TOOLS_DATA_TEST_NAMES_H
