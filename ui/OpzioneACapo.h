#pragma once

#include <QRadioButton>

// An option button whose caption wraps at word boundaries within its width,
// top-aligned beside the indicator; the whole box takes the click.
class OpzioneACapo final : public QRadioButton
{
    Q_OBJECT

public:
    explicit OpzioneACapo(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;
    bool hitButton(const QPoint& pos) const override;

private:
    QRect AreaTesto() const;
};
