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

#if defined(__GLIBC__)
/*
 * Narrow blocks straight from the stream's buffer, whose pointers this C
 * library keeps in the FILE: the block is what the buffer holds (at most
 * SEC_INPUT_BLOCK_SIZE bytes) and giving back the read-ahead at the end of
 * the call moves the stream's read pointer back, without a seek. The
 * stream stays locked from the first block to the end of the call.
 */
#define SEC_BLOCKS_FROM_STREAM 1

static int SecLoadFromStream(SecInputSource *source)
{
    FILE *file = source->file;
    if (!(source->kind & SEC_INPUT_FROM_STREAM)) {
        flockfile(file);
        source->kind |= SEC_INPUT_FROM_STREAM;
    }
    if (file->_IO_read_ptr >= file->_IO_read_end) {
        if (getc_unlocked(file) == EOF) {
            return 0;
        }
        --file->_IO_read_ptr; /* the byte is still in the buffer */
    }
    size_t available = (size_t)(file->_IO_read_end - file->_IO_read_ptr);
    return (int)(available < SEC_INPUT_BLOCK_SIZE ? available : SEC_INPUT_BLOCK_SIZE);
}

static void SecGiveBackToStream(SecInputSource *source)
{
    FILE *file = source->file;
    if (source->remaining > 0) {
        file->_IO_read_ptr -= source->remaining;
    }
    funlockfile(file);
}
#endif

/* A block read with fread; the read-ahead is undone by a seek at the end of the call. */
static int SecReadBlock(SecInputSource *source, int wide, int first)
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
    size_t got = fread(source->blockBuffer, 1, SEC_INPUT_BLOCK_SIZE, source->file);
    if (first && wide) {
        got = SecDropWideMark(source, got);
    }
    source->blockBuffer[got] = '\0';
    return (int)got;
}

int SecLoadInputBlock(SecInputSource *source, int wide)
{
    int first = (source->kind & SEC_INPUT_BLOCK_LOADED) == 0;
    int got;
#ifdef SEC_BLOCKS_FROM_STREAM
    if (!wide && ((source->kind & SEC_INPUT_FROM_STREAM) || fwide(source->file, 0) <= 0)) {
        got = SecLoadFromStream(source);
        source->cursor = source->file->_IO_read_ptr;
        source->file->_IO_read_ptr += got;
    } else
#endif
    {
        got = SecReadBlock(source, wide, first);
        if (got < 0) {
            return -1;
        }
        source->cursor = source->blockBuffer;
    }
    source->remaining = got;
    if (got == 0) {
        return 0;
    }
    source->kind |= SEC_INPUT_BLOCK_LOADED;
    const unsigned char *block = (const unsigned char *)source->cursor;
    if (first && !wide && got >= 3 && block[0] == 0xEF && block[1] == 0xBB && block[2] == 0xBF) {
        source->cursor += 3;
        source->remaining -= 3;
        source->consumed += 3;
    }
    return 1;
}

void SecFinishInputSource(SecInputSource *source, int wide)
{
#ifdef SEC_BLOCKS_FROM_STREAM
    if (source->kind & SEC_INPUT_FROM_STREAM) {
        SecGiveBackToStream(source);
        return;
    }
#endif
    if (source->blockBuffer == NULL) {
        return;
    }
    int usedUp = source->remaining < (wide ? 4 : 1);
    if (!(usedUp && feof(source->file))) {
        /* One seek straight to the end of what was consumed. */
        if (fseek(source->file, source->startPosition + source->consumed, SEEK_SET) != 0) {
            source->startPosition = 0;
        }
    }
    free(source->blockBuffer);
    source->blockBuffer = NULL;
}
