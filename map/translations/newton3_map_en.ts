<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>newton3::map::MapWindow</name>
    <message numerus="yes">
        <location filename="../map_window.cpp" line="392"/>
        <source>%n iteration(s)</source>
        <translation>
            <numerusform>%n iteration</numerusform>
            <numerusform>%n iterations</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>newton3::map::SaveDialog</name>
    <message numerus="yes">
        <location filename="../save_dialog.cpp" line="50"/>
        <source>Replace %n file(s) that are already there?</source>
        <translation>
            <numerusform>Replace %n file that is already there?</numerusform>
            <numerusform>Replace %n files that are already there?</numerusform>
        </translation>
    </message>
</context>
</TS>
