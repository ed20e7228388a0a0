// Reads an enhanced metafile back record by record, as a player would: checks every record's
// size and fields, keeps the object table (pens, brushes, fonts by handle) and lists each drawing
// and clipping record with the objects selected when it came.
#pragma once

#include <uemf.h>

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <optional>
#include <vector>

namespace kinsheet::test {

struct EmfObject
{
    enum Kind { Pen, Brush, Font };
    Kind kind = Pen;
    U_EXTLOGPEN pen {};
    QList<quint32> dashes;
    U_LOGBRUSH brush {};
    U_LOGFONT font {};
    QString face() const;
};

struct EmfDraw
{
    quint32 type = 0;
    QByteArray record;
    std::optional<EmfObject> pen, brush, font; // none: a stock object (null pen or brush)
    quint32 textColour = 0;

    template<typename T> T as() const
    {
        T value {};
        std::memcpy(&value, record.constData(), std::min(sizeof value, size_t(record.size())));
        return value;
    }
    QRect box() const; // RECTANGLE, ROUNDRECT, ELLIPSE: left, top, right, bottom as given
    QString text() const; // EXTTEXTOUTW
    QList<quint32> advances() const; // EXTTEXTOUTW
    QPoint reference() const; // EXTTEXTOUTW
};

struct EmfPlayback
{
    QString error; // empty when every record read cleanly
    U_EMRHEADER header {};
    std::vector<quint32> types; // every record's type, in order
    std::vector<EmfDraw> draws;

    std::vector<const EmfDraw *> drawsOf(quint32 type) const;
};

EmfPlayback PlayEmf(const QByteArray &bytes);

} // namespace kinsheet::test
