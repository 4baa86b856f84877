/*
 * Reads a line with fgets, then strips every trailing newline and carriage return, so "ab\r\n"
 * becomes "ab".
 */
#include "sec_internal.h"

char *gets_s(char *buffer, size_t destMax)
{
    if (buffer == NULL || destMax == 0 || destMax > SEC_MAX_BYTES) {
        return NULL;
    }
    if (fgets(buffer, (int)destMax, stdin) == NULL) {
        return NULL;
    }
    size_t length = strlen(buffer);
    while (length > 0 && (buffer[length - 1] == '\n' || buffer[length - 1] == '\r')) {
        buffer[--length] = '\0';
    }
    return buffer;
}
