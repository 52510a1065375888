#pragma once
// Save Page As: the shown page as one file that opens anywhere, its images (img/... next
// to the executable) inlined as data: addresses.

#include <string>
#include <string_view>

namespace quilmora::pages {

// `page` with every src="img/NAME" replaced by the file's bytes from `programDir` as a
// base64 data: address; an image that cannot be read keeps its address.
std::string StandalonePage(std::string_view page, const std::string& programDir);

// RFC 4648 base64 of `bytes`.
std::string Base64(std::string_view bytes);

}  // namespace quilmora::pages
