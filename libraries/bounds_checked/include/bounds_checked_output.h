/* Bounds-checked formatted output. Included by bounds_checked.h. */
#ifndef QOVA_BOUNDS_CHECKED_OUTPUT_H
#define QOVA_BOUNDS_CHECKED_OUTPUT_H

#ifdef __cplusplus
extern "C" {
#endif

#ifdef __cplusplus
}
#endif

#endif
