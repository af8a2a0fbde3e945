#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace agregar::TemporaryName {

// The name of a file a run writes before it moves it in: ".agregar-" + six letters or
// digits + ".tmp". Nothing else in the folder is ever removed as a run's leftover.
QByteArray random();
bool matches(QByteArrayView name);

} // namespace agregar::TemporaryName
