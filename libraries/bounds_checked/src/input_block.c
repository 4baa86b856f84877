/* Block reads of file sources and their repositioning at the end of a call. */
#include <stdlib.h>

#include "bounds_checked.h"
#include "input_source.h"

/* Removes a UTF-16 mark from the call's first block and tops it up to whole 4-byte characters. */
static size_t SecDropWideMark(SecInputSource *source, size_t got)
{
    unsigned char *block = (unsigned char *)source->blockBuffer;
    if (got < 2 || !((block[0] == 0xFE && block[1] == 0xFF) || (block[0] == 0xFF && block[1] == 0xFE))) {
        return got;
    }
    got -= 2;
    if (got != 0) {
        (void)memmove_s(block, SEC_INPUT_BLOCK_SIZE, block + 2, got);
    }
    source->consumed += 2;
    if (got % 4 != 0) {
        got += fread(block + got, 1, 2, source->file);
    }
    return got;
}

int SecLoadInputBlock(SecInputSource *source, int wide)
{
    if (source->startPosition == -1) {
        long position = ftell(source->file);
        if (position < 0) {
            /* A pipe or terminal: read it as standard input is read. */
            source->kind = SEC_INPUT_CHAR_FILE;
            return -1;
        }
        source->startPosition = position;
    }
    if (source->blockBuffer == NULL) {
        source->blockBuffer = (char *)malloc(SEC_INPUT_BLOCK_SIZE + 1);
        if (source->blockBuffer == NULL) {
            return 0;
        }
    }
    int first = (source->kind & SEC_INPUT_BLOCK_LOADED) == 0;
    size_t got = fread(source->blockBuffer, 1, SEC_INPUT_BLOCK_SIZE, source->file);
    if (first && wide) {
        got = SecDropWideMark(source, got);
    }
    source->blockBuffer[got] = '\0';
    source->cursor = source->blockBuffer;
    source->remaining = (int)got;
    if (got == 0) {
        return 0;
    }
    source->kind |= SEC_INPUT_BLOCK_LOADED;
    const unsigned char *block = (const unsigned char *)source->blockBuffer;
    if (first && !wide && got >= 3 && block[0] == 0xEF && block[1] == 0xBB && block[2] == 0xBF) {
        source->cursor += 3;
        source->remaining -= 3;
        source->consumed += 3;
    }
    return 1;
}

void SecFinishInputSource(SecInputSource *source, int wide)
{
    if (source->blockBuffer == NULL) {
        return;
    }
    int usedUp = source->remaining < (wide ? 4 : 1);
    if (!(usedUp && feof(source->file))) {
        if (fseek(source->file, source->startPosition, SEEK_SET) != 0 ||
            fseek(source->file, source->consumed, SEEK_CUR) != 0) {
            source->startPosition = 0;
        }
    }
    free(source->blockBuffer);
    source->blockBuffer = NULL;
}
