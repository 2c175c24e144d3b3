#pragma once
// UOP File Creator (FORM16): reads "skaero.txt" with the squadron file and "..\data\pilots.dat",
// and writes "planesq.dat", "filelist.dat" and "except.dat" from them. It is not modal; the main
// menu stays usable beside it.

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace Ui {
class UopCreator;
}

namespace vv {
class AppState;
}

namespace vv::uop {

inline constexpr const char* UopCreatorTitle = "UOP File Creator";

class UopCreator : public QWidget {
    Q_OBJECT
public:
    explicit UopCreator(AppState& app, QWidget* parent = nullptr);
    ~UopCreator() override;

    // The window's load: shows it and then how to use it. A window already open is brought to the
    // front instead, as a second load of a loaded form does nothing more. Null when the window was
    // closed before it could be activated.
    static UopCreator* Open(AppState& app);

    // The opening message.
    static std::string OpeningMessage();

private:
    void readSources();
    void createFiles();
    void saveAsText();

    AppState& app_;
    std::unique_ptr<Ui::UopCreator> ui_;
    std::vector<std::string> skaeroLines_; // List3, kept sorted
    std::vector<std::string> unusable_;    // what the last Read could not use: Create writes nothing
};

} // namespace vv::uop
