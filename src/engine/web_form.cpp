/*
 * A form that keeps nothing it is given: the adders discard their arguments, the body is always
 * empty, and the content type is fixed as URL-encoded.
 */
#include "engine/web_form.h"

namespace engine {

WebForm::WebForm() = default;
void WebForm::AddField(std::string, std::string) {}
void WebForm::AddBinaryData(std::string, std::vector<std::uint8_t>, std::string, std::string) {}
bool WebForm::multipart() const noexcept { return false; }
std::vector<std::uint8_t> WebForm::Body() const { return {}; }
std::string WebForm::ContentType() const { return "application/x-www-form-urlencoded"; }
void WebForm::ChooseBoundary() {}
std::string FormUrlEncode(const std::string& text) { return text; }

}  // namespace engine
