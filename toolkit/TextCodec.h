#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>

// The one place where the table's Windows-1251 bytes meet the windows' QString.
namespace toolkit {

QString FromCp1251(std::string_view bytes);
// Empty when the text holds a character that Windows-1251 cannot hold.
std::optional<std::string> ToCp1251(const QString& text);
bool FitsCp1251(const QString& text);

} // namespace toolkit
