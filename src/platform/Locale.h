#pragma once

namespace Platform {

/// Has the C library, and the libraries that go by it, take text as UTF-8, as all of the program's text is; where the
/// system lacks "C.UTF-8", they take it as the user's locale does, which may be another encoding. Only the character
/// type changes: numbers are still read and written with a dot. Call it first.
void UseUtf8Text();

} // namespace Platform
