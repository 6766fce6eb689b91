// User input as messages quote it: safe for a terminal, one field of a line.
#pragma once

#include <string>
#include <string_view>

namespace newton3::cli {

// `text` with every byte that could act on a terminal, end a line or split a
// tab-separated field written as an escape: the control bytes 0x00-0x1F and
// DEL 0x7F, the C1 control characters U+0080-U+009F (some terminals obey
// them, even in UTF-8), and every byte that is not part of well-formed UTF-8
// (a stray or truncated sequence, an overlong form, a surrogate, a value past
// U+10FFFF).  TAB, LF and CR are written "\t", "\n" and "\r"; any other such
// byte "\xHH", two upper-case hexadecimal digits, each byte of a C1
// character on its own.  Everything else, well-formed UTF-8 included, passes
// unchanged, so that a text without such bytes comes back as it is.  A
// backslash is not doubled, so that typed text (a Windows path, say) reads as
// typed; an escape is therefore told from the same characters typed only by
// context, which a message for a person allows.
std::string EscapedText(std::string_view text);

}  // namespace newton3::cli
