/*
 * A Qt::Popup calendar tied to its owner widget. open() selects the given date, or today when
 * there is none, and places the popup by the owner within the screen before showing it. A day
 * clicked or activated, or the Today button, hides the popup and emits picked; Clear hides it and
 * emits cleared. mousePressEvent keeps a press on the owner's button from reopening it.
 */
#include "DateCalendarPopup.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace agregar {

DateCalendarPopup::DateCalendarPopup(QWidget *owner) : QWidget(owner, Qt::Popup), m_owner(owner)
{
    setObjectName(QStringLiteral("calendarPopup"));
    // Month and day names in Portuguese, whatever the system's language.
    setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));

    m_calendar = new QCalendarWidget(this);
    m_calendar->setObjectName(QStringLiteral("calendar"));
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_today = new QPushButton(QStringLiteral("&Hoje"), this);
    m_today->setObjectName(QStringLiteral("today"));
    m_clear = new QPushButton(QStringLiteral("&Limpar"), this);
    m_clear->setObjectName(QStringLiteral("clear"));
    // Neither button becomes the default one that Enter would press.
    for (QPushButton *button : {m_today, m_clear})
        button->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_today);
    buttons->addWidget(m_clear);
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 4);
    layout->setSpacing(4);
    layout->addWidget(m_calendar);
    layout->addLayout(buttons);

    const auto pick = [this](const QDate &date) {
        hide();
        Q_EMIT picked(date);
    };
    connect(m_calendar, &QCalendarWidget::clicked, this, pick);
    connect(m_calendar, &QCalendarWidget::activated, this, pick);
    // Today picks the date given at the last open(), not the clock's, so the caller decides what
    // today is.
    connect(m_today, &QPushButton::clicked, this, [this, pick] { pick(m_todayDate); });
    connect(m_clear, &QPushButton::clicked, this, [this] {
        hide();
        Q_EMIT cleared();
    });
}

void DateCalendarPopup::open(const QDate &date, const QDate &today)
{
    m_todayDate = today;
    const QDate shown = date.isValid() ? date : today;
    m_calendar->setSelectedDate(shown);
    m_calendar->setCurrentPage(shown.year(), shown.month());

    adjustSize();
    const QRect owner(m_owner->mapToGlobal(QPoint(0, 0)), m_owner->size());
    QPoint at = owner.bottomLeft() + QPoint(0, 1);
    if (const QScreen *screen = m_owner->screen()) {
        const QRect room = screen->availableGeometry();
        // The popup flips above the owner only when it does not fit below and does fit above;
        // otherwise it stays below, even past the screen's bottom.
        if (at.y() + height() > room.bottom() && owner.top() - height() >= room.top())
            at.setY(owner.top() - height());
        // Keeps the popup inside the screen horizontally; qMax keeps the bounds ordered when the
        // popup is wider than the screen, pinning it to the left edge. For example, with room
        // 0..1919 and width 300, an x of 1800 becomes 1620.
        at.setX(qBound(room.left(), at.x(), qMax(room.left(), room.right() - width() + 1)));
    }
    move(at);
    // Reset on each open, since a press that closed the previous popup may have set it.
    setAttribute(Qt::WA_NoMouseReplay, false);
    show();
    m_calendar->setFocus(Qt::PopupFocusReason);
}

void DateCalendarPopup::mousePressEvent(QMouseEvent *event)
{
    // A press on the owner's drop-down button closes the calendar; passed on to the
    // owner it would open it again at once.
    const QPoint onOwner = m_owner->mapFromGlobal(event->globalPosition().toPoint());
    if (m_owner->rect().contains(onOwner) && !m_owner->childAt(onOwner))
        setAttribute(Qt::WA_NoMouseReplay);
    QWidget::mousePressEvent(event);
}

} // namespace agregar
