// Which build of the utility library this is. The build system defines
//   UTILITY_COMPACT_MESSAGES  in the deliverables whose messages carry no
//                             function name or values (and the quillane one)
//   UTILITY_QUILLANE          in libQuillane only
// Headers whose types differ between variants include this file.
#ifndef QOVA_UTILITY_VARIANT_H
#define QOVA_UTILITY_VARIANT_H

#if defined(UTILITY_QUILLANE) && !defined(UTILITY_COMPACT_MESSAGES)
#error "the quillane variant implies compact messages"
#endif

#endif  // QOVA_UTILITY_VARIANT_H
