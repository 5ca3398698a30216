#pragma once
// The word lists of the word filter, as regular-expression fragments. In both lists each letter is a class
// of the Cyrillic letter with its Latin and digit look-alikes, and a single space may follow each letter,
// so that "р е д и с к а" and "pедиcкa" read as the word they imitate.
//
// The shipped lists are neutral stand-ins (garden words): the filter's words are its data, and an app that
// needs a real list gives one built the same way.

#include <string>
#include <string_view>
#include <vector>

namespace framework {

struct CensorDictionary {
    // Fragments for Russian word prefixes; look-aheads keep the spelling rules of the pairs that change
    // their last letter before a voiceless consonant ("без"/"бес", "раз"/"рас", ...).
    [[nodiscard]] static const std::vector<std::string>& Pretex();
    // The roots that the filter looks for.
    [[nodiscard]] static const std::vector<std::string>& Badwords();

    // The fragment of a word (UTF-8): each letter a class of look-alikes, then an optional space.
    [[nodiscard]] static std::string WordPattern(std::string_view word);
    // One class holding every letter given (UTF-8) and their look-alikes.
    [[nodiscard]] static std::string LetterSet(std::string_view letters);
};

}  // namespace framework
