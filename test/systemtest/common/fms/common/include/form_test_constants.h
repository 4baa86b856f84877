// The words the form hosts, the form providers and the outside test driver
// share: request and result events, the activation report, the providers'
// names and the Want keys of a form request.
//
// A request event is "fms_req_" followed by a case name; its result event is
// "fms_recv_" followed by the same case name. Every host publishes the result
// events of the cases it runs (with the codes of its own source) and, from
// OnActive, the activation event with code 0 and its ability name followed by
// FORM_ABILITY_STATE_ONACTIVE. The activation event is published, never
// subscribed, and has no partner.
//
// Constants only; each source file that includes the header builds its own
// copy while its library loads. Which host subscribes to which requests is
// each host's own list, not this header's.
#ifndef QOVA_FORM_TEST_CONSTANTS_H
#define QOVA_FORM_TEST_CONSTANTS_H

#include <string>

namespace QOVA {
namespace AppExecFwk {

// The device id of every form Want.
const std::string FORM_DEVICE_ID = "0";

// Provider A and provider B share the module and the form name.
const std::string FORM_PROVIDER_A_BUNDLE_NAME = "com.form.dorvaneservicea";
// Pairs with the bundle name above: a form Want's element needs both. The two are spelled on
// different patterns ("dorvane..." in the bundle, "Dorvs..." in the ability), so neither can be
// built from the other; a renamed provider has to be changed in both constants.
const std::string FORM_PROVIDER_A_ABILITY_NAME = "DorvsServiceAbilityA";
// Differs from provider A's bundle name only in the last letter, "b" for "a". Because the module
// and the form name are the same for both providers, the bundle and the ability are what tell a
// request for B from a request for A.
const std::string FORM_PROVIDER_B_BUNDLE_NAME = "com.form.dorvaneserviceb";
// Use it only with B's bundle name. A's bundle with B's ability still compiles, as every constant
// here is a plain string, but the element then names neither provider.
const std::string FORM_PROVIDER_B_ABILITY_NAME = "DorvsServiceAbilityB";
// A value, not a key: the Want key it belongs under is PARAM_MODULE_NAME_KEY. A change here moves
// the requests for both providers at once.
const std::string FORM_PROVIDER_MODULE_NAME = "formmodule001";
// Text is compared exactly, so the capital F, the underscore and the capital J all count:
// "form_js001" would be another form name. Its Want key is PARAM_FORM_NAME_KEY.
const std::string FORM_PROVIDER_FORM_NAME = "Form_Js001";

// Published by every host's OnActive: code 0, data = ability name + suffix.
const std::string FORM_EVENT_ABILITY_ONACTIVED = "fms_req_acquireForm_ability_actived";
// The colon is part of the suffix, so the ability name is joined to it with nothing in between: a
// host ability named "HostX" reports the data "HostX:OnActive". The event that carries it begins
// with "fms_req_" although it is a report, so that prefix alone does not prove that a name is a
// request.
const std::string FORM_ABILITY_STATE_ONACTIVE = ":OnActive";

// Provider A reports a deleted form on it; no host subscribes to it.
const std::string COMMON_EVENT_ON_DELETE = "usual.event.ondelete";

// Neither an event nor a Want key. It has to equal the platform's permission name letter for
// letter, and the compiler cannot notice if the two drift apart.
const std::string FORM_PERMISSION_NAME = "qova.permission.REQUIRE_FORM";

// The form manager's Want keys (form_constants.h), repeated by value.
const std::string PARAM_FORM_DIMENSION_KEY = "qova.extra.param.key.form_dimension";       // int
// A string entry, so it can go through the map of FormTestUtils::MakeWant, which sets each of its
// values as a string parameter. The dimension above cannot: put in that map, the number would be
// stored as text under a key whose reader expects an int.
const std::string PARAM_FORM_NAME_KEY = "qova.extra.param.key.form_name";                 // string
// Also a string entry that fits MakeWant's map. Since these keys are copies, a change of the form
// manager's own constants has to be carried over by hand; a stale key still compiles and merely
// sets a parameter under a name nobody reads.
const std::string PARAM_MODULE_NAME_KEY = "qova.extra.param.key.module_name";             // string
// Has to be set as a real bool; the text "true" from MakeWant's string map would have the wrong
// type. The count key below does not share the "qova.extra.param.key." beginning of these four, so
// keys should not be put together from a common prefix.
const std::string PARAM_FORM_TEMPORARY_KEY = "qova.extra.param.key.form_temporary";       // bool
// int: how many records the form manager's batch request adds.
const std::string PARAM_FORM_ADD_COUNT = "form.add.count";

// Acquire cases.
const std::string FORM_EVENT_REQ_ACQUIRE_FORM_0100 = "fms_req_acquireForm_0100";
// The pair shows the rule at work: take "fms_req_acquireForm_0100", drop the 8 characters
// "fms_req_", put the 9 characters "fms_recv_" in front of "acquireForm_0100", and this is the
// result. Both halves are written out by hand, so a renamed case needs both edits; with only one
// changed, a driver that follows the rule waits for an event nobody publishes.
const std::string FORM_EVENT_RECV_ACQUIRE_FORM_0100 = "fms_recv_acquireForm_0100";
// A const string at namespace scope is private to each source file, so the same constant has a
// different address in each one: compare the text, not the pointers. Within one source file the
// strings are built from top to bottom, so a static list defined after the include can safely copy
// from them.
const std::string FORM_EVENT_REQ_ACQUIRE_FORM_0200 = "fms_req_acquireForm_0200";
const std::string FORM_EVENT_RECV_ACQUIRE_FORM_0200 = "fms_recv_acquireForm_0200";
const std::string FORM_EVENT_REQ_ACQUIRE_FORM_0300 = "fms_req_acquireForm_0300";
const std::string FORM_EVENT_RECV_ACQUIRE_FORM_0300 = "fms_recv_acquireForm_0300";
const std::string FORM_EVENT_REQ_ACQUIRE_FORM_0400 = "fms_req_acquireForm_0400";
const std::string FORM_EVENT_RECV_ACQUIRE_FORM_0400 = "fms_recv_acquireForm_0400";
const std::string FORM_EVENT_REQ_ACQUIRE_FORM_0500 = "fms_req_acquireForm_0500";
const std::string FORM_EVENT_RECV_ACQUIRE_FORM_0500 = "fms_recv_acquireForm_0500";
const std::string FORM_EVENT_REQ_ACQUIRE_FORM_0600 = "fms_req_acquireForm_0600";
const std::string FORM_EVENT_RECV_ACQUIRE_FORM_0600 = "fms_recv_acquireForm_0600";
const std::string FORM_EVENT_REQ_ACQUIRE_FORM_0700 = "fms_req_acquireForm_0700";
const std::string FORM_EVENT_RECV_ACQUIRE_FORM_0700 = "fms_recv_acquireForm_0700";
// The series goes from 0700 straight to 1000, and later also passes over 1300, 1700 and 2000. Code
// that counts through the numbers to form names would produce requests that have no constant here.
const std::string FORM_EVENT_REQ_ACQUIRE_FORM_1000 = "fms_req_acquireForm_1000";
const std::string FORM_EVENT_RECV_ACQUIRE_FORM_1000 = "fms_recv_acquireForm_1000";
const std::string FORM_EVENT_REQ_ACQUIRE_FORM_1100 = "fms_req_acquireForm_1100";
const std::string FORM_EVENT_RECV_ACQUIRE_FORM_1100 = "fms_recv_acquireForm_1100";
const std::string FORM_EVENT_REQ_ACQUIRE_FORM_1200 = "fms_req_acquireForm_1200";
const std::string FORM_EVENT_RECV_ACQUIRE_FORM_1200 = "fms_recv_acquireForm_1200";
const std::string FORM_EVENT_REQ_ACQUIRE_FORM_1400 = "fms_req_acquireForm_1400";
const std::string FORM_EVENT_RECV_ACQUIRE_FORM_1400 = "fms_recv_acquireForm_1400";
// A case of its own, with its own result event, not a second answer to 1400. The name of 1400 is
// the beginning of this one, so names have to be compared whole: a test for "starts with
// fms_req_acquireForm_1400" would take this request for the other.
const std::string FORM_EVENT_REQ_ACQUIRE_FORM_1400_1 = "fms_req_acquireForm_1400_1";
const std::string FORM_EVENT_RECV_ACQUIRE_FORM_1400_1 = "fms_recv_acquireForm_1400_1";
const std::string FORM_EVENT_REQ_ACQUIRE_FORM_1500 = "fms_req_acquireForm_1500";
const std::string FORM_EVENT_RECV_ACQUIRE_FORM_1500 = "fms_recv_acquireForm_1500";
const std::string FORM_EVENT_REQ_ACQUIRE_FORM_1500_1 = "fms_req_acquireForm_1500_1";
const std::string FORM_EVENT_RECV_ACQUIRE_FORM_1500_1 = "fms_recv_acquireForm_1500_1";
const std::string FORM_EVENT_REQ_ACQUIRE_FORM_1600 = "fms_req_acquireForm_1600";
const std::string FORM_EVENT_RECV_ACQUIRE_FORM_1600 = "fms_recv_acquireForm_1600";
const std::string FORM_EVENT_REQ_ACQUIRE_FORM_1600_1 = "fms_req_acquireForm_1600_1";
const std::string FORM_EVENT_RECV_ACQUIRE_FORM_1600_1 = "fms_recv_acquireForm_1600_1";
const std::string FORM_EVENT_REQ_ACQUIRE_FORM_1800 = "fms_req_acquireForm_1800";
const std::string FORM_EVENT_RECV_ACQUIRE_FORM_1800 = "fms_recv_acquireForm_1800";
// The largest group among the acquire cases: 1800 and its suffixes _1 to _3 make four requests,
// each with its own result event. A driver that runs them together can tell the answers apart by
// event name alone.
const std::string FORM_EVENT_REQ_ACQUIRE_FORM_1800_1 = "fms_req_acquireForm_1800_1";
const std::string FORM_EVENT_RECV_ACQUIRE_FORM_1800_1 = "fms_recv_acquireForm_1800_1";
const std::string FORM_EVENT_REQ_ACQUIRE_FORM_1800_2 = "fms_req_acquireForm_1800_2";
const std::string FORM_EVENT_RECV_ACQUIRE_FORM_1800_2 = "fms_recv_acquireForm_1800_2";
const std::string FORM_EVENT_REQ_ACQUIRE_FORM_1800_3 = "fms_req_acquireForm_1800_3";
const std::string FORM_EVENT_RECV_ACQUIRE_FORM_1800_3 = "fms_recv_acquireForm_1800_3";
const std::string FORM_EVENT_REQ_ACQUIRE_FORM_1900 = "fms_req_acquireForm_1900";
const std::string FORM_EVENT_RECV_ACQUIRE_FORM_1900 = "fms_recv_acquireForm_1900";
const std::string FORM_EVENT_REQ_ACQUIRE_FORM_2100 = "fms_req_acquireForm_2100";
const std::string FORM_EVENT_RECV_ACQUIRE_FORM_2100 = "fms_recv_acquireForm_2100";
const std::string FORM_EVENT_REQ_ACQUIRE_FORM_2100_1 = "fms_req_acquireForm_2100_1";
const std::string FORM_EVENT_RECV_ACQUIRE_FORM_2100_1 = "fms_recv_acquireForm_2100_1";
const std::string FORM_EVENT_REQ_ACQUIRE_FORM_2200 = "fms_req_acquireForm_2200";
const std::string FORM_EVENT_RECV_ACQUIRE_FORM_2200 = "fms_recv_acquireForm_2200";
const std::string FORM_EVENT_REQ_ACQUIRE_FORM_2300 = "fms_req_acquireForm_2300";
const std::string FORM_EVENT_RECV_ACQUIRE_FORM_2300 = "fms_recv_acquireForm_2300";
const std::string FORM_EVENT_REQ_ACQUIRE_FORM_2400 = "fms_req_acquireForm_2400";
const std::string FORM_EVENT_RECV_ACQUIRE_FORM_2400 = "fms_recv_acquireForm_2400";
// The suffix is part of the case name and therefore stands in both halves: "acquireForm_2400_1" is
// answered on "fms_recv_acquireForm_2400_1", not on the result event of 2400.
const std::string FORM_EVENT_REQ_ACQUIRE_FORM_2400_1 = "fms_req_acquireForm_2400_1";
const std::string FORM_EVENT_RECV_ACQUIRE_FORM_2400_1 = "fms_recv_acquireForm_2400_1";
const std::string FORM_EVENT_REQ_ACQUIRE_FORM_2500 = "fms_req_acquireForm_2500";
const std::string FORM_EVENT_RECV_ACQUIRE_FORM_2500 = "fms_recv_acquireForm_2500";
const std::string FORM_EVENT_REQ_ACQUIRE_FORM_2600 = "fms_req_acquireForm_2600";
const std::string FORM_EVENT_RECV_ACQUIRE_FORM_2600 = "fms_recv_acquireForm_2600";
const std::string FORM_EVENT_REQ_ACQUIRE_FORM_2600_1 = "fms_req_acquireForm_2600_1";
const std::string FORM_EVENT_RECV_ACQUIRE_FORM_2600_1 = "fms_recv_acquireForm_2600_1";
const std::string FORM_EVENT_REQ_ACQUIRE_FORM_2700 = "fms_req_acquireForm_2700";
const std::string FORM_EVENT_RECV_ACQUIRE_FORM_2700 = "fms_recv_acquireForm_2700";
const std::string FORM_EVENT_REQ_ACQUIRE_FORM_2800 = "fms_req_acquireForm_2800";
const std::string FORM_EVENT_RECV_ACQUIRE_FORM_2800 = "fms_recv_acquireForm_2800";
const std::string FORM_EVENT_REQ_ACQUIRE_FORM_2900 = "fms_req_acquireForm_2900";
const std::string FORM_EVENT_RECV_ACQUIRE_FORM_2900 = "fms_recv_acquireForm_2900";
const std::string FORM_EVENT_REQ_ACQUIRE_FORM_2900_1 = "fms_req_acquireForm_2900_1";
const std::string FORM_EVENT_RECV_ACQUIRE_FORM_2900_1 = "fms_recv_acquireForm_2900_1";
const std::string FORM_EVENT_REQ_ACQUIRE_FORM_3000 = "fms_req_acquireForm_3000";
const std::string FORM_EVENT_RECV_ACQUIRE_FORM_3000 = "fms_recv_acquireForm_3000";
const std::string FORM_EVENT_REQ_ACQUIRE_FORM_3100 = "fms_req_acquireForm_3100";
const std::string FORM_EVENT_RECV_ACQUIRE_FORM_3100 = "fms_recv_acquireForm_3100";
const std::string FORM_EVENT_REQ_ACQUIRE_FORM_3200 = "fms_req_acquireForm_3200";
const std::string FORM_EVENT_RECV_ACQUIRE_FORM_3200 = "fms_recv_acquireForm_3200";
// The highest acquire number. A further case needs a new request and result pair, and it also has
// to be entered in the list of the host that is to run it, as a constant by itself subscribes
// nobody.
const std::string FORM_EVENT_REQ_ACQUIRE_FORM_3300 = "fms_req_acquireForm_3300";
const std::string FORM_EVENT_RECV_ACQUIRE_FORM_3300 = "fms_recv_acquireForm_3300";

// Acquire cases of their own kind: the temporary form, the batch adds and the batch clear.
const std::string FORM_EVENT_REQ_ACQUIRE_FORM_TEMP = "fms_req_acquireForm_temp";
// The case name ends in a word where the numbered cases have digits, so code that reads a number
// after the last underscore would fail on this group.
const std::string FORM_EVENT_RECV_ACQUIRE_FORM_TEMP = "fms_recv_acquireForm_temp";
const std::string FORM_EVENT_REQ_ACQUIRE_FORM_BATCH = "fms_req_acquireForm_batch";
const std::string FORM_EVENT_RECV_ACQUIRE_FORM_BATCH = "fms_recv_acquireForm_batch";
// Adds "_b" to the name of the batch case above, which makes that name a prefix of this one; here
// too only a comparison of the whole text keeps the two requests apart.
const std::string FORM_EVENT_REQ_ACQUIRE_FORM_BATCH_B = "fms_req_acquireForm_batch_b";
const std::string FORM_EVENT_RECV_ACQUIRE_FORM_BATCH_B = "fms_recv_acquireForm_batch_b";
// "Temp" stands inside the first word here, but after the underscore in "acquireForm_temp". A
// filter on "fms_req_acquireForm_" therefore finds the temp, batch and batch_b requests, and the
// activation event as well, but passes over this one, where a "T" follows "acquireForm" instead of
// an underscore.
const std::string FORM_EVENT_REQ_ACQUIRE_FORM_TEMP_BATCH = "fms_req_acquireFormTemp_batch";
const std::string FORM_EVENT_RECV_ACQUIRE_FORM_TEMP_BATCH = "fms_recv_acquireFormTemp_batch";
// Listed among the acquire cases, yet its name begins with "clearForm", so it falls outside a
// filter on "acquireForm" in either direction, request or result.
const std::string FORM_EVENT_REQ_CLEAR_FORM_BATCH = "fms_req_clearForm_batch";
const std::string FORM_EVENT_RECV_CLEAR_FORM_BATCH = "fms_recv_clearForm_batch";

// Delete cases.
const std::string FORM_EVENT_REQ_DELETE_FORM_COMMON = "fms_req_deleteForm_common";
// The host's own answer to a delete request. Provider A's report on COMMON_EVENT_ON_DELETE is a
// separate event with a name of its own, so a driver that wants to see both sides of a deletion
// has to listen for both.
const std::string FORM_EVENT_RECV_DELETE_FORM_COMMON = "fms_recv_deleteForm_common";
const std::string FORM_EVENT_REQ_DELETE_FORM_0100 = "fms_req_deleteForm_0100";
const std::string FORM_EVENT_RECV_DELETE_FORM_0100 = "fms_recv_deleteForm_0100";
const std::string FORM_EVENT_REQ_DELETE_FORM_0200 = "fms_req_deleteForm_0200";
const std::string FORM_EVENT_RECV_DELETE_FORM_0200 = "fms_recv_deleteForm_0200";
const std::string FORM_EVENT_REQ_DELETE_FORM_0300 = "fms_req_deleteForm_0300";
const std::string FORM_EVENT_RECV_DELETE_FORM_0300 = "fms_recv_deleteForm_0300";
const std::string FORM_EVENT_REQ_DELETE_FORM_0400 = "fms_req_deleteForm_0400";
const std::string FORM_EVENT_RECV_DELETE_FORM_0400 = "fms_recv_deleteForm_0400";
const std::string FORM_EVENT_REQ_DELETE_FORM_0500 = "fms_req_deleteForm_0500";
const std::string FORM_EVENT_RECV_DELETE_FORM_0500 = "fms_recv_deleteForm_0500";
const std::string FORM_EVENT_REQ_DELETE_FORM_0600 = "fms_req_deleteForm_0600";
const std::string FORM_EVENT_RECV_DELETE_FORM_0600 = "fms_recv_deleteForm_0600";
const std::string FORM_EVENT_REQ_DELETE_FORM_0700 = "fms_req_deleteForm_0700";
const std::string FORM_EVENT_RECV_DELETE_FORM_0700 = "fms_recv_deleteForm_0700";
const std::string FORM_EVENT_REQ_DELETE_FORM_0800 = "fms_req_deleteForm_0800";
const std::string FORM_EVENT_RECV_DELETE_FORM_0800 = "fms_recv_deleteForm_0800";
const std::string FORM_EVENT_REQ_DELETE_FORM_0900 = "fms_req_deleteForm_0900";
const std::string FORM_EVENT_RECV_DELETE_FORM_0900 = "fms_recv_deleteForm_0900";
const std::string FORM_EVENT_REQ_DELETE_FORM_1000 = "fms_req_deleteForm_1000";
const std::string FORM_EVENT_RECV_DELETE_FORM_1000 = "fms_recv_deleteForm_1000";
const std::string FORM_EVENT_REQ_DELETE_FORM_1100 = "fms_req_deleteForm_1100";
const std::string FORM_EVENT_RECV_DELETE_FORM_1100 = "fms_recv_deleteForm_1100";
const std::string FORM_EVENT_REQ_DELETE_FORM_1200 = "fms_req_deleteForm_1200";
const std::string FORM_EVENT_RECV_DELETE_FORM_1200 = "fms_recv_deleteForm_1200";
// Related cases are numbered differently here than among the acquire cases: the last digit counts
// up, 1200 then 1201, where those would append "_1". Neither name is a prefix of the other, but
// "deleteForm_1200_1" does not exist.
const std::string FORM_EVENT_REQ_DELETE_FORM_1201 = "fms_req_deleteForm_1201";
const std::string FORM_EVENT_RECV_DELETE_FORM_1201 = "fms_recv_deleteForm_1201";
// The series passes over 1300, so the number after 1201 is 1400.
const std::string FORM_EVENT_REQ_DELETE_FORM_1400 = "fms_req_deleteForm_1400";
const std::string FORM_EVENT_RECV_DELETE_FORM_1400 = "fms_recv_deleteForm_1400";
const std::string FORM_EVENT_REQ_DELETE_FORM_1401 = "fms_req_deleteForm_1401";
const std::string FORM_EVENT_RECV_DELETE_FORM_1401 = "fms_recv_deleteForm_1401";
const std::string FORM_EVENT_REQ_DELETE_FORM_1500 = "fms_req_deleteForm_1500";
const std::string FORM_EVENT_RECV_DELETE_FORM_1500 = "fms_recv_deleteForm_1500";
const std::string FORM_EVENT_REQ_DELETE_FORM_1501 = "fms_req_deleteForm_1501";
const std::string FORM_EVENT_RECV_DELETE_FORM_1501 = "fms_recv_deleteForm_1501";
// Groups differ in size: 1200 and 1400 have one follower each, while 1500, 1600 and 1700 have two,
// ending in 01 and 02. The size of a group cannot be worked out from its first number.
const std::string FORM_EVENT_REQ_DELETE_FORM_1502 = "fms_req_deleteForm_1502";
const std::string FORM_EVENT_RECV_DELETE_FORM_1502 = "fms_recv_deleteForm_1502";
const std::string FORM_EVENT_REQ_DELETE_FORM_1600 = "fms_req_deleteForm_1600";
const std::string FORM_EVENT_RECV_DELETE_FORM_1600 = "fms_recv_deleteForm_1600";
const std::string FORM_EVENT_REQ_DELETE_FORM_1601 = "fms_req_deleteForm_1601";
const std::string FORM_EVENT_RECV_DELETE_FORM_1601 = "fms_recv_deleteForm_1601";
const std::string FORM_EVENT_REQ_DELETE_FORM_1602 = "fms_req_deleteForm_1602";
const std::string FORM_EVENT_RECV_DELETE_FORM_1602 = "fms_recv_deleteForm_1602";
const std::string FORM_EVENT_REQ_DELETE_FORM_1700 = "fms_req_deleteForm_1700";
const std::string FORM_EVENT_RECV_DELETE_FORM_1700 = "fms_recv_deleteForm_1700";
const std::string FORM_EVENT_REQ_DELETE_FORM_1701 = "fms_req_deleteForm_1701";
const std::string FORM_EVENT_RECV_DELETE_FORM_1701 = "fms_recv_deleteForm_1701";
const std::string FORM_EVENT_REQ_DELETE_FORM_1702 = "fms_req_deleteForm_1702";
const std::string FORM_EVENT_RECV_DELETE_FORM_1702 = "fms_recv_deleteForm_1702";

// Release cases.
const std::string FORM_EVENT_REQ_RELEASE_FORM_0100 = "fms_req_releaseForm_0100";
// The number alone does not identify a case: 0100 also occurs among the acquire, delete,
// self-starting, stress, performance and uninstall cases. The word in front of it, here
// "releaseForm", has to be kept in whatever is logged or compared.
const std::string FORM_EVENT_RECV_RELEASE_FORM_0100 = "fms_recv_releaseForm_0100";
const std::string FORM_EVENT_REQ_RELEASE_FORM_0200 = "fms_req_releaseForm_0200";
const std::string FORM_EVENT_RECV_RELEASE_FORM_0200 = "fms_recv_releaseForm_0200";
const std::string FORM_EVENT_REQ_RELEASE_FORM_0300 = "fms_req_releaseForm_0300";
const std::string FORM_EVENT_RECV_RELEASE_FORM_0300 = "fms_recv_releaseForm_0300";
const std::string FORM_EVENT_REQ_RELEASE_FORM_0400 = "fms_req_releaseForm_0400";
const std::string FORM_EVENT_RECV_RELEASE_FORM_0400 = "fms_recv_releaseForm_0400";
const std::string FORM_EVENT_REQ_RELEASE_FORM_0500 = "fms_req_releaseForm_0500";
const std::string FORM_EVENT_RECV_RELEASE_FORM_0500 = "fms_recv_releaseForm_0500";
const std::string FORM_EVENT_REQ_RELEASE_FORM_0600 = "fms_req_releaseForm_0600";
const std::string FORM_EVENT_RECV_RELEASE_FORM_0600 = "fms_recv_releaseForm_0600";
const std::string FORM_EVENT_REQ_RELEASE_FORM_0700 = "fms_req_releaseForm_0700";
const std::string FORM_EVENT_RECV_RELEASE_FORM_0700 = "fms_recv_releaseForm_0700";
const std::string FORM_EVENT_REQ_RELEASE_FORM_0800 = "fms_req_releaseForm_0800";
const std::string FORM_EVENT_RECV_RELEASE_FORM_0800 = "fms_recv_releaseForm_0800";
const std::string FORM_EVENT_REQ_RELEASE_FORM_0900 = "fms_req_releaseForm_0900";
const std::string FORM_EVENT_RECV_RELEASE_FORM_0900 = "fms_recv_releaseForm_0900";
const std::string FORM_EVENT_REQ_RELEASE_FORM_1000 = "fms_req_releaseForm_1000";
const std::string FORM_EVENT_RECV_RELEASE_FORM_1000 = "fms_recv_releaseForm_1000";
const std::string FORM_EVENT_REQ_RELEASE_FORM_1100 = "fms_req_releaseForm_1100";
const std::string FORM_EVENT_RECV_RELEASE_FORM_1100 = "fms_recv_releaseForm_1100";
const std::string FORM_EVENT_REQ_RELEASE_FORM_1200 = "fms_req_releaseForm_1200";
const std::string FORM_EVENT_RECV_RELEASE_FORM_1200 = "fms_recv_releaseForm_1200";
const std::string FORM_EVENT_REQ_RELEASE_FORM_1300 = "fms_req_releaseForm_1300";
const std::string FORM_EVENT_RECV_RELEASE_FORM_1300 = "fms_recv_releaseForm_1300";
// The last of an unbroken run: the release numbers go from 0100 to 1400 in steps of 100, fourteen
// cases without suffixes.
const std::string FORM_EVENT_REQ_RELEASE_FORM_1400 = "fms_req_releaseForm_1400";
const std::string FORM_EVENT_RECV_RELEASE_FORM_1400 = "fms_recv_releaseForm_1400";
// Begins with "releaseForm" and ends in "_del", so its answer comes on
// "fms_recv_releaseForm_common_del". It is a different request from "deleteForm_common", despite
// the shared word.
const std::string FORM_EVENT_REQ_RELEASE_FORM_COMMON_DEL = "fms_req_releaseForm_common_del";
const std::string FORM_EVENT_RECV_RELEASE_FORM_COMMON_DEL = "fms_recv_releaseForm_common_del";

// The common hosts.
const std::string FORM_EVENT_REQ_ONE_NORMAL_FORM = "fms_req_one_normal_form";
// These four cases have no number; their names grow by suffix from "one_normal_form" to "_del",
// "_b" and "_b_del". The first is a prefix of the other three, so a comparison by beginning would
// send all four requests to the same case.
const std::string FORM_EVENT_RECV_ONE_NORMAL_FORM = "fms_recv_one_normal_form";
const std::string FORM_EVENT_REQ_ONE_NORMAL_FORM_DEL = "fms_req_one_normal_form_del";
const std::string FORM_EVENT_RECV_ONE_NORMAL_FORM_DEL = "fms_recv_one_normal_form_del";
const std::string FORM_EVENT_REQ_ONE_NORMAL_FORM_B = "fms_req_one_normal_form_b";
const std::string FORM_EVENT_RECV_ONE_NORMAL_FORM_B = "fms_recv_one_normal_form_b";
// The order of the suffixes is fixed, "_b" before "_del". A name formed by adding "_b" to the
// delete request would read "one_normal_form_del_b", which matches nothing here.
const std::string FORM_EVENT_REQ_ONE_NORMAL_FORM_B_DEL = "fms_req_one_normal_form_b_del";
const std::string FORM_EVENT_RECV_ONE_NORMAL_FORM_B_DEL = "fms_recv_one_normal_form_b_del";

// The self-starting hosts.
const std::string FORM_EVENT_REQ_PEMRICK_0100 = "fms_req_Pemrick_0100";
// The value has a capital P followed by small letters, unlike the constant's own name, and event
// names are case sensitive. One request can bring this event more than once, as the form's
// callback publishes at each update, so a second arrival does not prove that a second request was
// handled.
const std::string FORM_EVENT_RECV_PEMRICK_0100 = "fms_recv_Pemrick_0100";
const std::string FORM_EVENT_REQ_PEMRICK_0200 = "fms_req_Pemrick_0200";
// SelfStartingCallback keeps its own copy of the result name and code. If the form of 0100 is
// updated after 0200 has started, that update still goes out on 0100's result event, and the
// answers of the cases do not mix.
const std::string FORM_EVENT_RECV_PEMRICK_0200 = "fms_recv_Pemrick_0200";
const std::string FORM_EVENT_REQ_PEMRICK_0300 = "fms_req_Pemrick_0300";
// Silence after a request is not yet a failure: a refusal is reported at once with "false",
// whereas an accepted form reports nothing before its first update. A driver needs a time limit
// long enough for that update.
const std::string FORM_EVENT_RECV_PEMRICK_0300 = "fms_recv_Pemrick_0300";

// Stress cases (no host of this suite subscribes to them).
const std::string FORM_EVENT_REQ_STRESS_TEST_0100 = "fms_req_stressTest_0100";
// With no subscriber in this suite, publishing the request brings no result event from its hosts,
// and a driver that waits for this one would wait in vain.
const std::string FORM_EVENT_RECV_STRESS_TEST_0100 = "fms_recv_stressTest_0100";
// Suffixes have two digits in this group, "_01" rather than the "_1" of the acquire cases, so a
// shared helper that appends a plain number would form "stressTest_0100_1", which is not a name in
// use.
const std::string FORM_EVENT_REQ_STRESS_TEST_0100_01 = "fms_req_stressTest_0100_01";
const std::string FORM_EVENT_RECV_STRESS_TEST_0100_01 = "fms_recv_stressTest_0100_01";
const std::string FORM_EVENT_REQ_STRESS_TEST_0200 = "fms_req_stressTest_0200";
const std::string FORM_EVENT_RECV_STRESS_TEST_0200 = "fms_recv_stressTest_0200";
const std::string FORM_EVENT_REQ_STRESS_TEST_0200_01 = "fms_req_stressTest_0200_01";
const std::string FORM_EVENT_RECV_STRESS_TEST_0200_01 = "fms_recv_stressTest_0200_01";
const std::string FORM_EVENT_REQ_STRESS_TEST_0200_02 = "fms_req_stressTest_0200_02";
const std::string FORM_EVENT_RECV_STRESS_TEST_0200_02 = "fms_recv_stressTest_0200_02";
// The count of suffixed cases changes from number to number: 0100 has one, 0200 three, 0300 two,
// and 0400 and 0500 none.
const std::string FORM_EVENT_REQ_STRESS_TEST_0200_03 = "fms_req_stressTest_0200_03";
const std::string FORM_EVENT_RECV_STRESS_TEST_0200_03 = "fms_recv_stressTest_0200_03";
const std::string FORM_EVENT_REQ_STRESS_TEST_0300 = "fms_req_stressTest_0300";
const std::string FORM_EVENT_RECV_STRESS_TEST_0300 = "fms_recv_stressTest_0300";
const std::string FORM_EVENT_REQ_STRESS_TEST_0300_01 = "fms_req_stressTest_0300_01";
const std::string FORM_EVENT_RECV_STRESS_TEST_0300_01 = "fms_recv_stressTest_0300_01";
const std::string FORM_EVENT_REQ_STRESS_TEST_0300_02 = "fms_req_stressTest_0300_02";
const std::string FORM_EVENT_RECV_STRESS_TEST_0300_02 = "fms_recv_stressTest_0300_02";
const std::string FORM_EVENT_REQ_STRESS_TEST_0400 = "fms_req_stressTest_0400";
const std::string FORM_EVENT_RECV_STRESS_TEST_0400 = "fms_recv_stressTest_0400";
const std::string FORM_EVENT_REQ_STRESS_TEST_0500 = "fms_req_stressTest_0500";
const std::string FORM_EVENT_RECV_STRESS_TEST_0500 = "fms_recv_stressTest_0500";
// The series goes from 0500 to 1100, then to 1300, 1700 and 1800; the numbers between them have no
// constants.
const std::string FORM_EVENT_REQ_STRESS_TEST_1100 = "fms_req_stressTest_1100";
const std::string FORM_EVENT_RECV_STRESS_TEST_1100 = "fms_recv_stressTest_1100";
const std::string FORM_EVENT_REQ_STRESS_TEST_1100_01 = "fms_req_stressTest_1100_01";
const std::string FORM_EVENT_RECV_STRESS_TEST_1100_01 = "fms_recv_stressTest_1100_01";
const std::string FORM_EVENT_REQ_STRESS_TEST_1100_02 = "fms_req_stressTest_1100_02";
const std::string FORM_EVENT_RECV_STRESS_TEST_1100_02 = "fms_recv_stressTest_1100_02";
const std::string FORM_EVENT_REQ_STRESS_TEST_1100_03 = "fms_req_stressTest_1100_03";
const std::string FORM_EVENT_RECV_STRESS_TEST_1100_03 = "fms_recv_stressTest_1100_03";
const std::string FORM_EVENT_REQ_STRESS_TEST_1300 = "fms_req_stressTest_1300";
const std::string FORM_EVENT_RECV_STRESS_TEST_1300 = "fms_recv_stressTest_1300";
const std::string FORM_EVENT_REQ_STRESS_TEST_1300_01 = "fms_req_stressTest_1300_01";
const std::string FORM_EVENT_RECV_STRESS_TEST_1300_01 = "fms_recv_stressTest_1300_01";
const std::string FORM_EVENT_REQ_STRESS_TEST_1300_02 = "fms_req_stressTest_1300_02";
const std::string FORM_EVENT_RECV_STRESS_TEST_1300_02 = "fms_recv_stressTest_1300_02";
const std::string FORM_EVENT_REQ_STRESS_TEST_1300_03 = "fms_req_stressTest_1300_03";
const std::string FORM_EVENT_RECV_STRESS_TEST_1300_03 = "fms_recv_stressTest_1300_03";
const std::string FORM_EVENT_REQ_STRESS_TEST_1700 = "fms_req_stressTest_1700";
const std::string FORM_EVENT_RECV_STRESS_TEST_1700 = "fms_recv_stressTest_1700";
const std::string FORM_EVENT_REQ_STRESS_TEST_1700_01 = "fms_req_stressTest_1700_01";
const std::string FORM_EVENT_RECV_STRESS_TEST_1700_01 = "fms_recv_stressTest_1700_01";
const std::string FORM_EVENT_REQ_STRESS_TEST_1700_02 = "fms_req_stressTest_1700_02";
const std::string FORM_EVENT_RECV_STRESS_TEST_1700_02 = "fms_recv_stressTest_1700_02";
const std::string FORM_EVENT_REQ_STRESS_TEST_1800 = "fms_req_stressTest_1800";
const std::string FORM_EVENT_RECV_STRESS_TEST_1800 = "fms_recv_stressTest_1800";

// Performance cases (no host subscribes to them).
const std::string FORM_EVENT_REQ_PERFORMANCE_TEST_0100 = "fms_req_performanceTest_0100";
const std::string FORM_EVENT_RECV_PERFORMANCE_TEST_0100 = "fms_recv_performanceTest_0100";
const std::string FORM_EVENT_REQ_PERFORMANCE_TEST_0200 = "fms_req_performanceTest_0200";
const std::string FORM_EVENT_RECV_PERFORMANCE_TEST_0200 = "fms_recv_performanceTest_0200";
const std::string FORM_EVENT_REQ_PERFORMANCE_TEST_0300 = "fms_req_performanceTest_0300";
const std::string FORM_EVENT_RECV_PERFORMANCE_TEST_0300 = "fms_recv_performanceTest_0300";
const std::string FORM_EVENT_REQ_PERFORMANCE_TEST_0400 = "fms_req_performanceTest_0400";
const std::string FORM_EVENT_RECV_PERFORMANCE_TEST_0400 = "fms_recv_performanceTest_0400";
const std::string FORM_EVENT_REQ_PERFORMANCE_TEST_0500 = "fms_req_performanceTest_0500";
const std::string FORM_EVENT_RECV_PERFORMANCE_TEST_0500 = "fms_recv_performanceTest_0500";
const std::string FORM_EVENT_REQ_PERFORMANCE_TEST_0600 = "fms_req_performanceTest_0600";
const std::string FORM_EVENT_RECV_PERFORMANCE_TEST_0600 = "fms_recv_performanceTest_0600";
const std::string FORM_EVENT_REQ_PERFORMANCE_TEST_0700 = "fms_req_performanceTest_0700";
const std::string FORM_EVENT_RECV_PERFORMANCE_TEST_0700 = "fms_recv_performanceTest_0700";
// The series passes from 0700 to 1300 and then runs on to 1600, eleven cases in all, none with a
// suffix.
const std::string FORM_EVENT_REQ_PERFORMANCE_TEST_1300 = "fms_req_performanceTest_1300";
const std::string FORM_EVENT_RECV_PERFORMANCE_TEST_1300 = "fms_recv_performanceTest_1300";
const std::string FORM_EVENT_REQ_PERFORMANCE_TEST_1400 = "fms_req_performanceTest_1400";
const std::string FORM_EVENT_RECV_PERFORMANCE_TEST_1400 = "fms_recv_performanceTest_1400";
const std::string FORM_EVENT_REQ_PERFORMANCE_TEST_1500 = "fms_req_performanceTest_1500";
const std::string FORM_EVENT_RECV_PERFORMANCE_TEST_1500 = "fms_recv_performanceTest_1500";
const std::string FORM_EVENT_REQ_PERFORMANCE_TEST_1600 = "fms_req_performanceTest_1600";
const std::string FORM_EVENT_RECV_PERFORMANCE_TEST_1600 = "fms_recv_performanceTest_1600";

// Uninstall cases (no host subscribes to them).
const std::string FORM_EVENT_REQ_UNINSTALL_TEST_0100 = "fms_req_uninstallTest_0100";
// A platform notice of an uninstalled form is no source for this event in the self-starting hosts:
// their callback's OnFormUninstall writes a log line and publishes nothing.
const std::string FORM_EVENT_RECV_UNINSTALL_TEST_0100 = "fms_recv_uninstallTest_0100";
const std::string FORM_EVENT_REQ_UNINSTALL_TEST_0200 = "fms_req_uninstallTest_0200";
const std::string FORM_EVENT_RECV_UNINSTALL_TEST_0200 = "fms_recv_uninstallTest_0200";
const std::string FORM_EVENT_REQ_UNINSTALL_TEST_0300 = "fms_req_uninstallTest_0300";
const std::string FORM_EVENT_RECV_UNINSTALL_TEST_0300 = "fms_recv_uninstallTest_0300";
const std::string FORM_EVENT_REQ_UNINSTALL_TEST_0400 = "fms_req_uninstallTest_0400";
const std::string FORM_EVENT_RECV_UNINSTALL_TEST_0400 = "fms_recv_uninstallTest_0400";
const std::string FORM_EVENT_REQ_UNINSTALL_TEST_0500 = "fms_req_uninstallTest_0500";
const std::string FORM_EVENT_RECV_UNINSTALL_TEST_0500 = "fms_recv_uninstallTest_0500";
const std::string FORM_EVENT_REQ_UNINSTALL_TEST_0600 = "fms_req_uninstallTest_0600";
const std::string FORM_EVENT_RECV_UNINSTALL_TEST_0600 = "fms_recv_uninstallTest_0600";
const std::string FORM_EVENT_REQ_UNINSTALL_TEST_0700 = "fms_req_uninstallTest_0700";
const std::string FORM_EVENT_RECV_UNINSTALL_TEST_0700 = "fms_recv_uninstallTest_0700";
const std::string FORM_EVENT_REQ_UNINSTALL_TEST_0800 = "fms_req_uninstallTest_0800";
const std::string FORM_EVENT_RECV_UNINSTALL_TEST_0800 = "fms_recv_uninstallTest_0800";
const std::string FORM_EVENT_REQ_UNINSTALL_TEST_0900 = "fms_req_uninstallTest_0900";
const std::string FORM_EVENT_RECV_UNINSTALL_TEST_0900 = "fms_recv_uninstallTest_0900";
const std::string FORM_EVENT_REQ_UNINSTALL_TEST_1000 = "fms_req_uninstallTest_1000";
const std::string FORM_EVENT_RECV_UNINSTALL_TEST_1000 = "fms_recv_uninstallTest_1000";
const std::string FORM_EVENT_REQ_UNINSTALL_TEST_1100 = "fms_req_uninstallTest_1100";
const std::string FORM_EVENT_RECV_UNINSTALL_TEST_1100 = "fms_recv_uninstallTest_1100";
const std::string FORM_EVENT_REQ_UNINSTALL_TEST_1200 = "fms_req_uninstallTest_1200";
const std::string FORM_EVENT_RECV_UNINSTALL_TEST_1200 = "fms_recv_uninstallTest_1200";
const std::string FORM_EVENT_REQ_UNINSTALL_TEST_1300 = "fms_req_uninstallTest_1300";
const std::string FORM_EVENT_RECV_UNINSTALL_TEST_1300 = "fms_recv_uninstallTest_1300";
const std::string FORM_EVENT_REQ_UNINSTALL_TEST_1400 = "fms_req_uninstallTest_1400";
const std::string FORM_EVENT_RECV_UNINSTALL_TEST_1400 = "fms_recv_uninstallTest_1400";
const std::string FORM_EVENT_REQ_UNINSTALL_TEST_1500 = "fms_req_uninstallTest_1500";
const std::string FORM_EVENT_RECV_UNINSTALL_TEST_1500 = "fms_recv_uninstallTest_1500";
const std::string FORM_EVENT_REQ_UNINSTALL_TEST_1600 = "fms_req_uninstallTest_1600";
const std::string FORM_EVENT_RECV_UNINSTALL_TEST_1600 = "fms_recv_uninstallTest_1600";
const std::string FORM_EVENT_REQ_UNINSTALL_TEST_1700 = "fms_req_uninstallTest_1700";
const std::string FORM_EVENT_RECV_UNINSTALL_TEST_1700 = "fms_recv_uninstallTest_1700";
// The uninstall numbers run from 0100 to 1800 without a gap, eighteen pairs. To put any of them to
// use, a host has to subscribe to the request and publish the result event with the same case
// name.
const std::string FORM_EVENT_REQ_UNINSTALL_TEST_1800 = "fms_req_uninstallTest_1800";
const std::string FORM_EVENT_RECV_UNINSTALL_TEST_1800 = "fms_recv_uninstallTest_1800";

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // QOVA_FORM_TEST_CONSTANTS_H
