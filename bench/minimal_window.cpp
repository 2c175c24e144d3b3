// The yardsticks of the start-time check: the least a Qt Widgets program does to show a window,
// and, with the argument "text", the same window showing one line of text (which starts the font
// system, as every window of the program does).

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstring>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(640, 480);
    if (argc > 1 && std::strcmp(argv[1], "text") == 0) {
        auto* label = new QLabel(QStringLiteral("Main Menu"), &window);
        label->move(20, 20);
    }
    window.show();
    return QApplication::exec();
}
