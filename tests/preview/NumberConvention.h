#pragma once

#include <QString>

namespace agregar::test {

// Tables are written in pt_BR notation ("," decimals, "." thousands); the en_US run
// swaps the two characters in every text and key.
inline QString inConvention(QString text, bool english)
{
    if (english) {
        for (QChar &c : text) {
            if (c == u',')
                c = u'.';
            else if (c == u'.')
                c = u',';
        }
    }
    return text;
}

} // namespace agregar::test
