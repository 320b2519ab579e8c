/*
 * Reduces decoded subtitle rectangles to plain text. ASS events are stripped of their leading
 * fields and override blocks, plain text rectangles are taken as they are, and the non-empty
 * results are joined by newlines.
 */
#include <player/engine/SubtitleText.h>

namespace player {
namespace {

// Fields before the text of an ASS event as libavcodec writes it:
// ReadOrder, Layer, Style, Name, MarginL, MarginR, MarginV, Effect.
constexpr int kAssFieldsBeforeText = 8;

} // namespace

// Only the first eight commas separate fields, so commas in the text survive:
// "0,0,Default,,0,0,0,,Hi, {\i1}you\Nthere" gives "Hi, you", a newline and "there". An event with
// fewer commas gives an empty string.
std::string textOfAssEvent(std::string_view event)
{
    std::size_t start = 0;
    for (int field = 0; field < kAssFieldsBeforeText; ++field) {
        const std::size_t comma = event.find(',', start);
        if (comma == std::string_view::npos)
            return {};
        start = comma + 1;
    }
    std::string text;
    bool inOverride = false;
    for (std::size_t i = start; i < event.size(); ++i) {
        const char c = event[i];
        if (inOverride) {
            // Everything up to the closing brace is dropped, backslashes included; an unclosed
            // brace drops the rest.
            inOverride = c != '}';
        } else if (c == '{') {
            inOverride = true;
        } else if (c == '\\' && i + 1 < event.size() && (event[i + 1] == 'N' || event[i + 1] == 'n')) {
            text += '\n';
            ++i;
        } else if (c == '\\' && i + 1 < event.size() && event[i + 1] == 'h') {
            text += ' ';
            ++i;
        } else {
            text += c;
        }
    }
    return text;
}

std::string textOf(const AVSubtitle& subtitle)
{
    std::string text;
    for (unsigned i = 0; i < subtitle.num_rects; ++i) {
        const AVSubtitleRect* rect = subtitle.rects[i];
        std::string line;
        if (rect->type == SUBTITLE_ASS && rect->ass)
            line = textOfAssEvent(rect->ass);
        else if (rect->type == SUBTITLE_TEXT && rect->text)
            line = rect->text;
        // Skipped so that bitmap or empty rectangles leave no blank lines.
        if (line.empty())
            continue;
        if (!text.empty())
            text += '\n';
        text += line;
    }
    return text;
}

} // namespace player
