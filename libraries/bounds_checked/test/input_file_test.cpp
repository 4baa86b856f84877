// fscanf_s and fwscanf_s on files (read ahead in blocks, repositioned after
// each call), on pipes, and scanf_s / wscanf_s on standard input in a child.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "bounds_checked.h"

namespace {

// A temporary file holding the given bytes, positioned at its start.
FILE* FileWith(const std::string& bytes)
{
    FILE* file = tmpfile();
    // EXPECT rather than ASSERT, because ASSERT needs a function returning void. Callers check the
    // pointer themselves.
    EXPECT_NE(nullptr, file);
    if (file != nullptr) {
        EXPECT_EQ(bytes.size(), fwrite(bytes.data(), 1, bytes.size(), file));
        // Besides going to the start, this is the repositioning C requires between writing a
        // stream and reading it.
        rewind(file);
    }
    return file;
}

// Bytes of 4-byte characters, as a wide file holds them.
std::string WideBytes(const std::wstring& text)
{
    // The explicit length keeps the zero bytes inside the characters; a plain C string would stop
    // at the first one.
    return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
}

TEST(InputFile, ManyCallsOverBlockBoundaries)
{
    std::string text;
    std::vector<long> ends;
    for (int i = 0; i < 3000; ++i) {
        text += std::to_string(i * 7) + (i % 10 == 9 ? "\n" : " ");
        // Offset of the separator after the number just added, which is where the file must stand
        // once that number is read. "0 " has size 2, so the first entry is 1.
        ends.push_back(static_cast<long>(text.size()) - 1);
    }
    // Keeps the text over 4096 bytes, so a shorter loop cannot quietly stop crossing block
    // boundaries.
    ASSERT_GT(text.size(), 4u * 1024);
    FILE* file = FileWith(text);
    ASSERT_NE(nullptr, file);
    for (int i = 0; i < 3000; ++i) {
        int value = -1;
        ASSERT_EQ(1, fscanf_s(file, "%d", &value)) << i;
        ASSERT_EQ(i * 7, value);
        ASSERT_EQ(ends[i], ftell(file)) << i;
    }
    int value = -1;
    // Just the final newline is left, so the input ends before any conversion and the result is
    // -1, not 0.
    EXPECT_EQ(-1, fscanf_s(file, "%d", &value));
    fclose(file);
}

TEST(InputFile, FieldsLongerThanABlock)
{
    std::string word(5000, 'w');
    FILE* file = FileWith("  " + word + " 42,rest");
    ASSERT_NE(nullptr, file);
    // The '#' fill makes a missing terminator visible: the comparison would run on past the 5000
    // letters.
    std::vector<char> dest(6000, '#');
    EXPECT_EQ(1, fscanf_s(file, "%s", dest.data(), static_cast<unsigned>(dest.size())));
    EXPECT_EQ(word, dest.data());
    int value = 0;
    EXPECT_EQ(1, fscanf_s(file, "%d", &value));
    EXPECT_EQ(42, value);
    // Reading ahead must not swallow the comma; the call has to put the file back right behind 42.
    EXPECT_EQ(',', fgetc(file));
    char rest[8];
    EXPECT_EQ(1, fscanf_s(file, "%s", rest, 8u));
    EXPECT_STREQ("rest", rest);
    fclose(file);
}

// The character that found no room is taken.
TEST(InputFile, OverlongFieldStillRepositions)
{
    FILE* file = FileWith("abcdef 9");
    ASSERT_NE(nullptr, file);
    char dest[4] = "xx";
    // "abc" and the terminator fill the four places, and 'd' is the character without room. The
    // result is 0, the destination is emptied, and the position 4 counts a, b, c and d.
    EXPECT_EQ(0, fscanf_s(file, "%s", dest, 4u));
    EXPECT_EQ('\0', dest[0]);
    EXPECT_EQ(4, ftell(file));
    fclose(file);
}

TEST(InputFile, Utf8MarkIsSkipped)
{
    // The literal is split so that the digits of "12" are not read as part of the \xBF escape. The
    // mark is 3 bytes, so the file stands at 3 + 2 = 5 after "12" and at 8 after " 34".
    FILE* file = FileWith("\xEF\xBB\xBF" "12 34");
    ASSERT_NE(nullptr, file);
    int value = 0;
    EXPECT_EQ(1, fscanf_s(file, "%d", &value));
    EXPECT_EQ(12, value);
    EXPECT_EQ(5, ftell(file));
    EXPECT_EQ(1, fscanf_s(file, "%d", &value));
    EXPECT_EQ(34, value);
    EXPECT_EQ(8, ftell(file));
    fclose(file);
}

TEST(InputFile, ShortFileWithOnlyPartOfAMark)
{
    FILE* file = FileWith("\xEF\xBB");
    ASSERT_NE(nullptr, file);
    // Unsigned, so that the stored bytes compare equal to 0xEF and 0xBB; in a signed char they
    // would be negative. Two bytes of a three-byte mark are ordinary text.
    unsigned char dest[4] = {};
    EXPECT_EQ(1, fscanf_s(file, "%s", dest, 4u));
    EXPECT_EQ(0xEF, dest[0]);
    EXPECT_EQ(0xBB, dest[1]);
    fclose(file);
}

TEST(InputFile, WideFilesWithAndWithoutMark)
{
    std::wstring numbers;
    std::vector<int> expected;
    for (int i = 0; i < 600; ++i) {
        numbers += std::to_wstring(i * 3) + L" ";
        expected.push_back(i * 3);
    }
    ASSERT_GT(numbers.size() * 4, 4u * 1024);
    // The characters keep the machine's byte order behind both marks, so FE FF has to be skipped
    // like FF FE, without swapping any bytes.
    for (const char* mark : {"", "\xFF\xFE", "\xFE\xFF"}) {
        SCOPED_TRACE(strlen(mark));
        FILE* file = FileWith(std::string(mark) + WideBytes(numbers));
        ASSERT_NE(nullptr, file);
        for (int i = 0; i < 600; ++i) {
            int value = -1;
            ASSERT_EQ(1, fwscanf_s(file, L"%d", &value)) << i;
            ASSERT_EQ(expected[i], value);
        }
        int value = -1;
        EXPECT_EQ(-1, fwscanf_s(file, L"%d", &value));
        fclose(file);
    }
}

TEST(InputFile, WideFileStandsAfterTheLastCharacterTaken)
{
    FILE* file = FileWith("\xFF\xFE" + WideBytes(L"ab cd"));
    ASSERT_NE(nullptr, file);
    wchar_t dest[4];
    EXPECT_EQ(1, fwscanf_s(file, L"%ls", dest, 4u));
    EXPECT_STREQ(L"ab", dest);
    // Two bytes of mark plus two characters of four bytes each: 10, the offset of the space.
    EXPECT_EQ(2 + 2 * 4, ftell(file));
    char narrow[4];
    // In a wide format %s still fills a narrow destination, so the four-byte characters are stored
    // here as single bytes.
    EXPECT_EQ(1, fwscanf_s(file, L"%s", narrow, 4u));
    EXPECT_STREQ("cd", narrow);
    fclose(file);
}

// A pipe cannot be repositioned: it is read one character at a time.
TEST(InputFile, PipeKeepsWhatTheCallDidNotTake)
{
    int fds[2];
    ASSERT_EQ(0, pipe(fds));
    const char text[] = "1 22 333 x";
    ASSERT_EQ(static_cast<ssize_t>(sizeof(text) - 1), write(fds[1], text, sizeof(text) - 1));
    close(fds[1]);
    FILE* file = fdopen(fds[0], "r");
    ASSERT_NE(nullptr, file);
    int value = 0;
    for (int expected : {1, 22, 333}) {
        EXPECT_EQ(1, fscanf_s(file, "%d", &value));
        EXPECT_EQ(expected, value);
    }
    // The 'x' fails to match %d and must stay in the stream, where fgetc finds it next.
    EXPECT_EQ(0, fscanf_s(file, "%d", &value));
    EXPECT_EQ('x', fgetc(file));
    fclose(file);
}

// Runs body in a child whose standard input is a pipe holding input; the
// child's exit status is body's result.
int RunWithStandardInput(const std::string& input, int (*body)())
{
    int fds[2];
    // -1 reports a failure of the helper itself. It cannot be confused with a result of body,
    // since an exit status lies between 0 and 255.
    if (pipe(fds) != 0) {
        return -1;
    }
    pid_t child = fork();
    if (child == 0) {
        // The child must drop its own copy of the write end, or the pipe would stay open and its
        // last read would wait forever instead of meeting the end of input.
        close(fds[1]);
        dup2(fds[0], STDIN_FILENO);
        close(fds[0]);
        // _exit leaves without running the exit handlers or flushing the stdio buffers inherited
        // from the test process.
        _exit(body());
    }
    close(fds[0]);
    ssize_t written = write(fds[1], input.data(), input.size());
    // Must come before waitpid: the child reads until the end of input, which arrives once this
    // end is closed.
    close(fds[1]);
    int status = 0;
    waitpid(child, &status, 0);
    if (written != static_cast<ssize_t>(input.size()) || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

// Returns 0, or the number of the first step that failed, because an expectation failing in the
// child would not reach the parent's test. The steps share one stream, so each starts where the
// one before stopped and their order is tied to the input "12 abc\n34,toolong".
int ReadNarrowStandardInput()
{
    int a = 0;
    int b = 0;
    char word[8];
    if (scanf_s("%d", &a) != 1 || a != 12) {
        return 1;
    }
    if (scanf_s("%s", word, 8u) != 1 || strcmp(word, "abc") != 0) {
        return 2;
    }
    // Standard input given to fscanf_s is read as scanf_s reads it.
    if (fscanf_s(stdin, "%d", &b) != 1 || b != 34) {
        return 3;
    }
    if (fgetc(stdin) != ',') {
        return 4;
    }
    // Room for three letters and a terminator: 't', 'o', 'o' fit, 'l' is taken without room, and
    // the call gives 0 with an empty word. "ong" is left.
    if (scanf_s("%s", word, 4u) != 0 || word[0] != '\0') {
        return 5;
    }
    // The failed %d must take nothing, or the %s after it would not find the whole of "ong".
    if (scanf_s("%d", &a) != 0 || scanf_s("%s", word, 8u) != 1 || strcmp(word, "ong") != 0) {
        return 6;
    }
    if (scanf_s("%d", &a) != -1) {
        return 7;
    }
    return 0;
}

// Works like the narrow steps, with the same numbering of failures. The pipe holds one byte per
// character here, unlike the wide files above, which hold four.
int ReadWideStandardInput()
{
    int a = 0;
    wchar_t word[8];
    if (wscanf_s(L"%d", &a) != 1 || a != 56) {
        return 1;
    }
    if (fwscanf_s(stdin, L"%ls", word, 8u) != 1 || wcscmp(word, L"xyz") != 0) {
        return 2;
    }
    // Only a space and a newline are left after "xyz", so this meets the end of input.
    if (wscanf_s(L"%d", &a) != -1) {
        return 3;
    }
    return 0;
}

TEST(InputStandard, NarrowFromAPipe)
{
    EXPECT_EQ(0, RunWithStandardInput("12 abc\n34,toolong", ReadNarrowStandardInput));
}

TEST(InputStandard, WideFromAPipe)
{
    EXPECT_EQ(0, RunWithStandardInput("  56\nxyz \n", ReadWideStandardInput));
}

}  // namespace
