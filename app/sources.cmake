list(APPEND MIRVAL_UI_SOURCES
    app/MirvalApp.cpp
    app/TForm1.cpp
    app/MainMenus.cpp
    app/ShortcutDispatcher.cpp
    app/TZEMBv2.cpp
    app/JpegPicture.cpp
    app/ZEMBv2.qrc
    app/TFExit.cpp
    app/TFHelp.cpp
    app/ShellCommands.cpp
    app/StartupWarmup.cpp
    app/CommandLinePrint.cpp
)
list(APPEND MIRVAL_CORE_SOURCES
    app/CommandLine.cpp
)
