/* Bounds-checked formatted input. Included by bounds_checked.h. */
#ifndef QOVA_BOUNDS_CHECKED_INPUT_H
#define QOVA_BOUNDS_CHECKED_INPUT_H

#ifdef __cplusplus
extern "C" {
#endif

#ifdef __cplusplus
}
#endif

#endif
