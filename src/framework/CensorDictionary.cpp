/*
 * Turns plain Cyrillic words into regular-expression fragments that also accept look-alike
 * spellings. Each letter is widened through one table into a character class, and the classes are
 * joined into a word fragment or merged into a single set for look-aheads. The prefix and root
 * lists are built from these pieces on first use and then kept, so callers may hold the returned
 * references. Censor joins the fragments into whole patterns and compiles them.
 */
#include "framework/CensorDictionary.h"

#include <map>

#include "platform/ArabicShaping.h"

namespace framework {

namespace {

// The Latin letters and digits that pass for each Cyrillic letter in writing.
const std::map<char32_t, std::u32string>& LookAlikes() {
    // Keys are lower case and looked up exactly; ignoring letter case is left to the option Censor
    // compiles with. Entries are not followed further: a look-alike does not bring in its own
    // look-alikes.
    static const std::map<char32_t, std::u32string> table = {
        {U'а', U"a@"}, {U'б', U"6b"}, {U'в', U"bv"}, {U'г', U"r"},  {U'д', U"dg"}, {U'е', U"eё"}, {U'ё', U"eе"},
        {U'ж', U"j"},  {U'з', U"z3"}, {U'и', U"iu"}, {U'й', U"iu"}, {U'к', U"k"},  {U'л', U"l"},  {U'м', U"m"},
        {U'н', U"hn"}, {U'о', U"o0"}, {U'п', U"pn"}, {U'р', U"pr"}, {U'с', U"cs"}, {U'т', U"tm"}, {U'у', U"yu"},
        {U'ф', U"f"},  {U'х', U"xh"}, {U'ц', U"c"},  {U'ч', U"4"},  {U'ш', U"w"},  {U'щ', U"w"},  {U'ъ', U"ь"},
        {U'ы', U""},   {U'ь', U"ъb"}, {U'э', U"e"},  {U'ю', U"u"},  {U'я', U"r"},
    };
    return table;
}

// The letter itself comes first, so one without an entry still gives a class that matches it.
std::u32string WithLookAlikes(char32_t letter) {
    std::u32string members(1, letter);
    if (auto it = LookAlikes().find(letter); it != LookAlikes().end()) members += it->second;
    return members;
}

// Drops repeats while keeping the order: "сц" widens to с, c, s, ц, c and becomes [сcsц]. Members
// are written unescaped, so characters with a meaning inside a class, such as ] or ^, must not be
// passed in.
std::string Class(const std::u32string& members) {
    std::u32string unique;
    for (char32_t c : members)
        if (unique.find(c) == std::u32string::npos) unique += c;
    return "[" + platform::Utf32ToUtf8(unique) + "]";
}

std::string Word(std::string_view word) { return CensorDictionary::WordPattern(word); }
// A look-ahead consumes nothing, so the root that follows still matches from the same letter. At
// the end of the text this one fails, while NotBefore succeeds.
std::string Before(std::string_view letters) { return "(?=" + CensorDictionary::LetterSet(letters) + ")"; }
std::string NotBefore(std::string_view letters) { return "(?!" + CensorDictionary::LetterSet(letters) + ")"; }

constexpr std::string_view kVoiceless = "кпстфхцчшщ";

}  // namespace

std::string CensorDictionary::WordPattern(std::string_view word) {
    std::string pattern;
    // For example, "от" gives "[оo0] ?[тtm] ?", which accepts "от", "0t" and "o т".
    for (char32_t letter : platform::Utf8ToUtf32(word)) pattern += Class(WithLookAlikes(letter)) + " ?";
    return pattern;
}

std::string CensorDictionary::LetterSet(std::string_view letters) {
    std::u32string members;
    for (char32_t letter : platform::Utf8ToUtf32(letters)) members += WithLookAlikes(letter);
    return Class(members);
}

const std::vector<std::string>& CensorDictionary::Pretex() {
    // In the paired entries the look-ahead sits after the last letter's optional space, so it
    // tests the first letter of the root: "бес" is accepted before "капуст", "без" before
    // "морков".
    static const std::vector<std::string> list = {
        Word("по"),   Word("на"),   Word("за"),   Word("вы"),   Word("до"),   Word("от"),
        Word("ото"),  Word("об"),   Word("обо"),  Word("о"),    Word("при"),  Word("пере"),
        Word("пре"),  Word("про"),  Word("под"),  Word("подо"), Word("над"),  Word("пред"),
        Word("с"),    Word("со"),   Word("у"),    Word("в"),    Word("во"),   Word("не"),
        Word("недо"),
        // The pairs whose last letter follows the next consonant.
        Word("без") + NotBefore(kVoiceless), Word("бес") + Before(kVoiceless),
        Word("раз") + NotBefore(kVoiceless), Word("рас") + Before(kVoiceless),
        Word("из") + NotBefore(kVoiceless),  Word("ис") + Before(kVoiceless),
        Word("вз") + NotBefore(kVoiceless),  Word("вс") + Before(kVoiceless),
        Word("воз") + NotBefore(kVoiceless), Word("вос") + Before(kVoiceless),
        Word("низ") + NotBefore(kVoiceless), Word("нис") + Before(kVoiceless),
    };
    return list;
}

const std::vector<std::string>& CensorDictionary::Badwords() {
    // Stems without their endings: nothing anchors the end, so "редиск" also finds "редиска" and
    // "редиски".
    static const std::vector<std::string> list = {
        Word("редиск"), Word("капуст"),  Word("морков"),  Word("свекл"), Word("огур"),  Word("помидор"),
        Word("тыкв"),   Word("репк"),    Word("брюкв"),   Word("петрушк"), Word("укроп"), Word("чеснок"),
        Word("горох"),  Word("фасол"),   Word("кабачк"),  Word("баклажан"), Word("патиссон"),
    };
    return list;
}

}  // namespace framework
