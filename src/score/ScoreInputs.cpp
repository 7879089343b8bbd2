// The item code and the performance of a score, read once.
#include "score/ScoreInputs.h"

#include "frame/Zstring.h"
#include "items/ItemTypes.h"
#include "items/PerfTexts.h"

#include <array>
#include <cstdint>
#include <optional>

namespace {

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

bool hasGroup(const char16_t* code, const char16_t* group)
{
    return code[0] == group[0] && code[1] == group[1] && code[2] == group[2];
}

// The groups whose distance is the digits of the item name under every application (none of them is a relay).
bool isPlainRaceGroup(const char16_t* group)
{
    static constexpr const char16_t* kGroups[] = {u"SHD", u"LOD", u"HDL", u"STP", u"WLK", u"RDR"};
    for (const char16_t* g : kGroups)
        if (hasGroup(group, g))
            return true;
    return false;
}

// The digits of the 7-character item name with every "_" left out, as ZStrToInt reads them (none: 0);
// -1 for a name with any other character.
int nameDigits(const char16_t* name)
{
    int value = 0;
    for (int i = 0; i < 7; ++i) {
        if (name[i] == u'_')
            continue;
        if (!isDigit(name[i]))
            return -1;
        value = value * 10 + (name[i] - u'0');
    }
    return value;
}

// Powers of ten up to the largest mantissa read here, exact in extended precision.
constexpr int kMaxDigits = 18;
constexpr std::array<long double, kMaxDigits + 1> powersOfTen()
{
    std::array<long double, kMaxDigits + 1> powers{};
    long double power = 1;
    for (long double& p : powers) {
        p = power;
        power *= 10;
    }
    return powers;
}

// A plain performance read as the general reading does: each leading part, a whole number, is added and the
// sum taken times 60 in extended precision; the last part is its digits over a power of ten, one division
// that both readings round alike; the sum is made double. Nothing for other texts, and nothing while the
// decimal separator is not ".", which the general reading reports and sets right.
std::optional<double> plainPerfValue(const QString& text)
{
    static constexpr std::array<long double, kMaxDigits + 1> kPowers = powersOfTen();
    const qsizetype n = text.size();
    if (n == 0 || ZDecimalSeparator() != QLatin1Char('.'))
        return std::nullopt;
    const char16_t* s = QStringView(text).utf16();
    long double leading = 0;
    std::uint64_t mantissa = 0;
    int digits = 0;
    int scale = 0;
    int colons = 0;
    bool point = false;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s[i];
        if (isDigit(c)) {
            if (++digits > kMaxDigits)
                return std::nullopt;
            mantissa = mantissa * 10 + (c - u'0');
            if (point)
                ++scale;
        } else if (c == u':' && digits > 0 && !point && colons < 2) {
            leading = (leading + static_cast<long double>(mantissa)) * 60;
            mantissa = 0;
            digits = 0;
            ++colons;
        } else if (c == u'.' && digits > 0 && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0)
        return std::nullopt;
    return double(leading + static_cast<long double>(mantissa) / kPowers[std::size_t(scale)]);
}

}  // namespace

bool TScoreItem::isFieldCode(QStringView code)
{
    const char16_t* text = code.utf16();
    return code.size() >= 3 && (hasGroup(text, u"JMP") || hasGroup(text, u"THR") || hasGroup(text, u"NTH"));
}

TScoreItem::TScoreItem(const QString& code) : m_code(code), m_field(isFieldCode(code))
{
    if (code.size() < 13)
        return;
    const char16_t* text = QStringView(code).utf16();
    if (isDigit(text[11]) && isDigit(text[12]))
        m_age = (text[11] - u'0') * 10 + (text[12] - u'0');
    if (!m_field && isPlainRaceGroup(text))
        m_distance = nameDigits(text + 3);
}

int TScoreItem::trackDistance() const { return m_distance >= 0 ? m_distance : ZItemDistance(m_code); }

double ZScorePerfValue(const QString& text)
{
    if (const std::optional<double> value = plainPerfValue(text))
        return *value;
    return ZPerfToFloat(text);
}
