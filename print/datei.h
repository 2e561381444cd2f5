#pragma once
// Writing an output file so that a failure leaves nothing half-written behind.

#include <filesystem>
#include <functional>
#include <string>

namespace quorvel {

// Has `schreibe` write a new file beside `ziel`, which then replaces `ziel` in one step. When
// anything fails, the new file is removed and `ziel` stays as it was. `schreibe` returns an
// empty string when it has written the file, else the reason. Returns an empty string when
// `ziel` was written, else the reason.
std::string ersetzeDatei(const std::filesystem::path& ziel,
                         const std::function<std::string(const std::filesystem::path& neu)>& schreibe);

}  // namespace quorvel
