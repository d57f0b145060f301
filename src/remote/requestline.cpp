#include "requestline.h"

QStringList splitRequestLine(const QByteArray &received)
{
    // A read line holds no '\n', so that byte can mark an escaped semicolon until the
    // line has been cut.
    QByteArray line = received.trimmed();
    line.replace("\\;", "\n");

    QStringList commands;
    qsizetype from = 0;
    while (from < line.size()) {
        qsizetype end = line.indexOf(';', from);
        if (end < 0)
            end = line.size();
        QByteArray piece = line.mid(from, end - from);
        if (const qsizetype zero = piece.indexOf('\0'); zero >= 0)
            piece.truncate(zero);
        QString command = QString::fromLatin1(piece);
        command.replace(QLatin1Char('\n'), QLatin1Char(';'));
        commands << command.trimmed();
        from = end + 1;
    }
    return commands;
}
