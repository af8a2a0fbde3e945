#pragma once

#include <QString>
#include <QtGlobal>
#include <random>

namespace agregar::standin {

// The demo's only source of chance: a fixed-seed engine, so every `db init --demo` with
// the same scale writes the same rows.
class DemoRandom
{
public:
    explicit DemoRandom(quint64 seed) : m_engine(seed) {}

    // Uniform in [low, high], both inclusive.
    int between(int low, int high)
    {
        const auto span = static_cast<quint64>(high - low) + 1;
        return low + static_cast<int>(m_engine() % span);
    }
    // Uniform in [0, 1).
    double uniform() { return static_cast<double>(m_engine() >> 11) * 0x1.0p-53; }
    bool chance(double probability) { return uniform() < probability; }
    // An index in [0, size) that favours the first ones (big customers buy more).
    int skewed(int size)
    {
        const double u = uniform();
        return qMin(size - 1, static_cast<int>(size * u * u));
    }
    template<typename List>
    const auto &pick(const List &list)
    {
        return list[static_cast<size_t>(between(0, static_cast<int>(std::size(list)) - 1))];
    }
    QString digits(int count)
    {
        QString out(count, u'0');
        for (QChar &c : out)
            c = QChar(u'0' + between(0, 9));
        return out;
    }

private:
    std::mt19937_64 m_engine;
};

} // namespace agregar::standin
