// strtok_s and wcstok_s, through one table of narrow texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bounds_checked.h"

namespace {

// One text split to its end; the characters are narrow here and widened for the wide function.
struct TokenCase {
    const char *name;
    const char *text;
    const char *delimiters;
    std::vector<std::string> tokens;
    size_t contextEnd;  // offset of *context after the last call
};

// In each row contextEnd is the length of the text, so the saved position must finish on the
// terminator, even when no token is found.
const TokenCase kTokenCases[] = {
    {"spaces and a comma", "  a,b", " ,", {"a", "b"}, 5},
    {"empty delimiters: one token", "  a,b", "", {"  a,b"}, 5},
    {"empty text", "", " ", {}, 0},
    {"only delimiters", " ,, ", " ,", {}, 4},
    {"trailing delimiter", "ab, cd,", ", ", {"ab", "cd"}, 7},
    {"adjacent delimiters", "x,,y", ",", {"x", "y"}, 4},
    {"no delimiter in the text", "word", ";", {"word"}, 4},
};

// Converts character by character, which is enough for the plain ASCII texts used here; for char
// it is a simple copy.
template <typename CharT>
std::basic_string<CharT> Widen(const std::string &s)
{
    return std::basic_string<CharT>(s.begin(), s.end());
}

template <typename CharT>
void RunTokenTable(CharT *(*tok)(CharT *, const CharT *, CharT **))
{
    for (const TokenCase &c : kTokenCases) {
        SCOPED_TRACE(c.name);
        // A fresh writable copy for each case, because tokenising writes terminators into the
        // text.
        std::basic_string<CharT> text = Widen<CharT>(c.text);
        std::basic_string<CharT> delimiters = Widen<CharT>(c.delimiters);
        CharT *context = nullptr;
        std::vector<std::basic_string<CharT>> tokens;
        // Only the first call passes the text; the later ones pass null and resume from context.
        for (CharT *token = tok(&text[0], delimiters.c_str(), &context); token != nullptr;
             token = tok(nullptr, delimiters.c_str(), &context)) {
            tokens.emplace_back(token);
        }
        // Stops here on a mismatch, as the loop below indexes c.tokens with the number of tokens
        // found.
        ASSERT_EQ(tokens.size(), c.tokens.size());
        for (size_t i = 0; i < tokens.size(); ++i) {
            EXPECT_TRUE(tokens[i] == Widen<CharT>(c.tokens[i])) << "token " << i;
        }
        EXPECT_EQ(context, &text[0] + c.contextEnd);
        // Once the end is reached, further calls keep returning null.
        EXPECT_EQ(tok(nullptr, delimiters.c_str(), &context), nullptr);
    }
}

template <typename CharT>
void RunTokenArgumentChecks(CharT *(*tok)(CharT *, const CharT *, CharT **))
{
    std::basic_string<CharT> text = Widen<CharT>("a b");
    std::basic_string<CharT> space = Widen<CharT>(" ");
    CharT marker = 0;
    // Points at something outside the text, so any change to context would show.
    CharT *context = &marker;
    EXPECT_EQ(tok(&text[0], nullptr, &context), nullptr);
    EXPECT_EQ(context, &marker);  // untouched
    EXPECT_EQ(tok(&text[0], space.c_str(), nullptr), nullptr);
    // With neither a text nor a saved position there is nothing to continue from.
    context = nullptr;
    EXPECT_EQ(tok(nullptr, space.c_str(), &context), nullptr);
    EXPECT_TRUE(text == Widen<CharT>("a b"));
}

TEST(StringToken, Narrow)
{
    RunTokenTable<char>(strtok_s);
    RunTokenArgumentChecks<char>(strtok_s);
}

TEST(StringToken, Wide)
{
    RunTokenTable<wchar_t>(wcstok_s);
    RunTokenArgumentChecks<wchar_t>(wcstok_s);
}

// Two texts tokenised in turn keep their own positions.
TEST(StringToken, IndependentContexts)
{
    // Arrays and not pointers to literals, since the tokeniser modifies its text.
    char first[] = "a b";
    char second[] = "x,y";
    char *c1 = nullptr;
    char *c2 = nullptr;
    EXPECT_STREQ(strtok_s(first, " ", &c1), "a");
    EXPECT_STREQ(strtok_s(second, ",", &c2), "x");
    // If both texts shared one saved position, this call would go on in second and return "y".
    EXPECT_STREQ(strtok_s(nullptr, " ", &c1), "b");
    EXPECT_STREQ(strtok_s(nullptr, ",", &c2), "y");
}

}  // namespace
