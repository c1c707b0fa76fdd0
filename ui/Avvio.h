#pragma once

class QApplication;
class QCoreApplication;

// Application-wide settings shared by the program and the GUI tests.
void PreparaApplicazione(QApplication& app);

// Qt's own texts in Italian (standard buttons, the system's reasons for a
// failed file operation), also for the modes without a window.
void TraduciTestiQt(QCoreApplication& app);
