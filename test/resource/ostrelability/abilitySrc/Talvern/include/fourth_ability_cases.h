// Every case of FourthAbility, family by family, in case-table order.
//
// FOURTH_ABILITY_CASES(D) calls D(interface index, name, k, verdict) once per
// case: the case is the member function <name>Case<k>, at case index k - 1 of
// its interface, and `verdict` is the expression it publishes, written in
// terms of `caseIndex` (k - 1). The families of one list repeat for every
// list, so they are written once (FOURTH_STRING_LIST_CASES for the five plain
// lists, FOURTH_PATTERN_LIST_CASES for paths and types) and named by pasting
// the list's words into the family name: for the actions at 84, interface 85
// holds SkillsAddActionAndCountActionsCase1 to ...Case3.
//
// The verdict expressions name the routines and step tables of
// fourth_ability_cases.cpp; other users of this list ignore them.
#ifndef TALVERN_FOURTH_ABILITY_CASES_H
#define TALVERN_FOURTH_ABILITY_CASES_H

#define FOURTH_CASES_1(D, api, name, verdict) D(api, name, 1, verdict)
#define FOURTH_CASES_2(D, api, name, verdict) FOURTH_CASES_1(D, api, name, verdict) D(api, name, 2, verdict)
#define FOURTH_CASES_3(D, api, name, verdict) FOURTH_CASES_2(D, api, name, verdict) D(api, name, 3, verdict)
#define FOURTH_CASES_4(D, api, name, verdict) FOURTH_CASES_3(D, api, name, verdict) D(api, name, 4, verdict)
#define FOURTH_CASES_5(D, api, name, verdict) FOURTH_CASES_4(D, api, name, verdict) D(api, name, 5, verdict)
#define FOURTH_CASES_6(D, api, name, verdict) FOURTH_CASES_5(D, api, name, verdict) D(api, name, 6, verdict)
#define FOURTH_CASES_7(D, api, name, verdict) FOURTH_CASES_6(D, api, name, verdict) D(api, name, 7, verdict)
#define FOURTH_CASES_8(D, api, name, verdict) FOURTH_CASES_7(D, api, name, verdict) D(api, name, 8, verdict)
#define FOURTH_CASES_9(D, api, name, verdict) FOURTH_CASES_8(D, api, name, verdict) D(api, name, 9, verdict)

// One plain string list: the five-value case at `base`, then its count, get,
// has and remove families.
#define FOURTH_STRING_LIST_CASES(D, base, Word, Words, list)                                                           \
    FOURTH_CASES_1(D, base, SkillAdd##Word, FiveValuesVerdict(list))                                                   \
    FOURTH_CASES_3(D, base + 1, SkillsAdd##Word##AndCount##Words, ListVerdict(list, LIST_COUNT[caseIndex]))            \
    FOURTH_CASES_7(D, base + 2, SkillsAdd##Word##AndGet##Word, ListVerdict(list, LIST_GET[caseIndex]))                 \
    FOURTH_CASES_3(D, base + 3, SkillsAdd##Word##AndHas##Word, ListVerdict(list, LIST_HAS[caseIndex]))                 \
    FOURTH_CASES_9(D, base + 4, SkillsAdd##Word##AndRemove##Word, ListVerdict(list, LIST_REMOVE[caseIndex]))

// Paths or types from `base`: count, get and has, each in the string, the
// match-type and the pattern form and then on an empty filter; remove in the
// three forms; then the cases that mix the forms (`mixed` of them).
#define FOURTH_PATTERN_LIST_CASES(D, base, Word, Words, lists, mixed)                                                  \
    FOURTH_CASES_2(D, base, SkillsAdd##Word##StringAndCount##Words,                                                    \
        ListVerdict(lists.byString, FORM_COUNT[caseIndex]))                                                            \
    FOURTH_CASES_2(D, base + 1, SkillsAdd##Word##StringMatchTypeAndCount##Words,                                       \
        ListVerdict(lists.byMatchType, FORM_COUNT[caseIndex]))                                                         \
    FOURTH_CASES_2(D, base + 2, SkillsAdd##Word##PatternAndCount##Words,                                               \
        ListVerdict(lists.byPattern, FORM_COUNT[caseIndex]))                                                           \
    FOURTH_CASES_1(D, base + 3, SkillsCount##Words, ListVerdict(lists.byString, EMPTY_FILTER_COUNT))                   \
    FOURTH_CASES_6(D, base + 4, SkillsAdd##Word##StringAndGet##Word,                                                   \
        ListVerdict(lists.byString, FORM_GET[caseIndex]))                                                              \
    FOURTH_CASES_6(D, base + 5, SkillsAdd##Word##StringMatchTypeAndGet##Word,                                          \
        ListVerdict(lists.byMatchType, FORM_GET[caseIndex]))                                                           \
    FOURTH_CASES_6(D, base + 6, SkillsAdd##Word##PatternAndGet##Word,                                                  \
        ListVerdict(lists.byPattern, FORM_GET[caseIndex]))                                                             \
    FOURTH_CASES_1(D, base + 7, SkillsGet##Word, ListVerdict(lists.byString, EMPTY_FILTER_GET))                        \
    FOURTH_CASES_2(D, base + 8, SkillsAdd##Word##StringAndHas##Word,                                                   \
        ListVerdict(lists.byString, FORM_HAS[caseIndex]))                                                              \
    FOURTH_CASES_2(D, base + 9, SkillsAdd##Word##StringMatchTypeAndHas##Word,                                          \
        ListVerdict(lists.byMatchType, FORM_HAS[caseIndex]))                                                           \
    FOURTH_CASES_2(D, base + 10, SkillsAdd##Word##PatternAndHas##Word,                                                 \
        ListVerdict(lists.byPattern, FORM_HAS[caseIndex]))                                                             \
    FOURTH_CASES_1(D, base + 11, SkillsHas##Word, ListVerdict(lists.byString, EMPTY_FILTER_HAS))                       \
    FOURTH_CASES_9(D, base + 12, SkillsAdd##Word##StringAndRemove##Word##String,                                       \
        ListVerdict(lists.byString, LIST_REMOVE[caseIndex]))                                                           \
    FOURTH_CASES_9(D, base + 13, SkillsAdd##Word##StringMatchTypeAndRemove##Word##StringMatchType,                     \
        ListVerdict(lists.byMatchType, LIST_REMOVE[caseIndex]))                                                        \
    FOURTH_CASES_9(D, base + 14, SkillsAdd##Word##PatternAndRemove##Word##PatternMatcher,                              \
        ListVerdict(lists.byPattern, LIST_REMOVE[caseIndex]))                                                          \
    FOURTH_CASES_##mixed(D, base + 15, SkillsAdd##Word##PatternAndRemove##Word, MixedVerdict(lists, MIXED[caseIndex]))

#define FOURTH_ABILITY_CASES(D)                                                                                        \
    FOURTH_STRING_LIST_CASES(D, 84, Action, Actions, ACTIONS)                                                          \
    FOURTH_STRING_LIST_CASES(D, 89, Entity, Entities, ENTITIES)                                                        \
    FOURTH_STRING_LIST_CASES(D, 94, Authority, Authorities, AUTHORITIES)                                               \
    FOURTH_STRING_LIST_CASES(D, 99, Scheme, Schemes, SCHEMES)                                                          \
    FOURTH_STRING_LIST_CASES(D, 104, SchemeSpecificPart, SchemeSpecificParts, SCHEME_SPECIFIC_PARTS)                   \
    FOURTH_PATTERN_LIST_CASES(D, 112, Path, Paths, PATHS, 3)                                                           \
    FOURTH_PATTERN_LIST_CASES(D, 131, Type, Types, TYPES, 9)                                                           \
    FOURTH_CASES_5(D, 147, SkillAddEntityAndGetEntities, EntitiesVerdict(caseIndex))                                   \
    FOURTH_CASES_5(D, 148, SkillSetAndGetWantParams, WantParamsVerdict(caseIndex))                                     \
    FOURTH_CASES_6(D, 149, SkillMatch, MatchVerdict(MATCHES[caseIndex]))                                               \
    FOURTH_CASES_4(D, 150, SkillUnmarshalling, UnmarshallingVerdict(caseIndex))                                        \
    FOURTH_CASES_4(D, 152, SkillSkills, ListVerdict(*SAME_STEPS[caseIndex].list, *SAME_STEPS[caseIndex].step))         \
    FOURTH_CASES_4(D, 153, SkillSkillsSkills, CopyVerdict(caseIndex))

#endif  // TALVERN_FOURTH_ABILITY_CASES_H
