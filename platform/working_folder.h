#pragma once

#include <QString>
#include <QStringList>

// Where the program keeps its files and which settings files it reads, decided once at start.
//
// Started in a folder that holds a "zumlet.ini" (a terminal, the demo, the tests), that folder
// is the working folder and its file the only settings file. Anywhere else (the desktop menu
// starts the program in the member's home), the working folder is the member's own data folder,
// and its "zumlet.ini" is read over the machine's defaults file, key by key.
struct WorkingFolder
{
    // The machine's defaults, installed by whoever deploys the program: the association's
    // servers and accounts, readable by the machine's users.
    static constexpr char systemSettingsFile[] = "/etc/zumlet/zumlet.ini";

    // `current`: the folder the program was started in; `userData`: the member's data folder;
    // `systemSettings`: the defaults file (a parameter, so that tests never read /etc).
    static WorkingFolder choose(const QString& current, const QString& userData, const QString& systemSettings);

    // Creates the folder readable by its owner only when it is missing and makes it the
    // current folder; false with the reason otherwise.
    bool enter(QString* error) const;

    QString folder;
    QStringList settingsFiles; // read in this order: a later file's keys win
};
