#pragma once
// The Mission Report window (FORM11): the text of "crash.txt", to copy parts of into the journal.
// Its Close only hides it; the text stays until the debrief is read again.

#include <QWidget>

#include <memory>

namespace Ui {
class ReportWindow;
}

namespace vv::debrief {

class ReportWindow : public QWidget {
    Q_OBJECT
public:
    explicit ReportWindow(QWidget* parent = nullptr);
    ~ReportWindow() override;

    // The report's bytes as written to "crash.txt" (Windows-1252, CR LF).
    void setReport(const std::string& text);

private:
    std::unique_ptr<Ui::ReportWindow> ui_;
};

} // namespace vv::debrief
