#pragma once
// The Mission Report window (FORM11): the lines of "crash.txt" in a list, where choosing a line that
// tells of a wound, a hit or a crash shows it on the map, and the whole text beside it, to copy parts
// of into the journal. Both wrap long lines to the window. Its Close only hides it; the report stays
// until the debrief is read again.

#include <QWidget>

#include <memory>
#include <string>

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

signals:
    // A line of the report (from 0, as in "crash.txt") was chosen in the list.
    void lineChosen(int line);

private:
    void copyLines();

    std::unique_ptr<Ui::ReportWindow> ui_;
};

} // namespace vv::debrief
