#pragma once
// Helpers of the content tests: temporary folders, bundle files made on the spot, PNG sizes.
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace contenttest {

// A fresh folder under the system's temporary folder, removed with its contents at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// The bytes of a zip file holding these entries (path -> bytes), in order.
std::string MakeZip(const std::vector<std::pair<std::string, std::string>>& entries);
// A bundle with a manifest: texts, and sprites made of tiny PNG images of the given size.
struct BundleSpec {
    std::string name;
    std::map<std::string, std::string> texts;           // asset -> JSON text
    std::map<std::string, std::pair<int, int>> sprites; // asset -> width, height
};
std::string MakeBundle(const BundleSpec& spec);
// A valid PNG image of that size (one colour).
std::string MakePng(int width, int height);
// Width and height read from a PNG header; (0, 0) when the bytes are no PNG.
std::pair<int, int> PngSize(const std::string& bytes);

void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);

// The build folder and the source folder, as the test runner passes them.
std::string BinaryDir();
std::string SourceDir();

} // namespace contenttest
