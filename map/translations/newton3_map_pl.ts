<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl">
<context>
    <name>MapPanel</name>
    <message>
        <location filename="../map_panel.cpp" line="67"/>
        <source>View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../map_panel.cpp" line="85"/>
        <source>Iteration limit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../map_panel.cpp" line="86"/>
        <source>Decimal places</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../map_panel.cpp" line="100"/>
        <source>Across</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../map_panel.cpp" line="101"/>
        <source>Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../map_panel.cpp" line="113"/>
        <source>Roots</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../map_panel.cpp" line="117"/>
        <source>Root</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../map_panel.cpp" line="117"/>
        <location filename="../map_panel.cpp" line="123"/>
        <source>Pixels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../map_panel.cpp" line="123"/>
        <source>Failure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../map_panel.cpp" line="130"/>
        <source>Newton path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../map_panel.cpp" line="136"/>
        <source>Click the map to trace the path from a start point.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../map_panel.cpp" line="137"/>
        <source>Copy start point</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MapRenderer</name>
    <message>
        <location filename="../map_renderer.cpp" line="108"/>
        <source>Out of memory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../map_renderer.cpp" line="110"/>
        <source>Cannot start the threads: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MapWindow</name>
    <message>
        <location filename="../map_window.cpp" line="29"/>
        <source>converged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../map_window.cpp" line="30"/>
        <source>singular matrix</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../map_window.cpp" line="31"/>
        <source>iteration limit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../map_window.cpp" line="32"/>
        <source>division by zero</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../map_window.cpp" line="33"/>
        <source>overflow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../map_window.cpp" line="34"/>
        <source>invalid operation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../map_window.cpp" line="56"/>
        <source>Point at the map to see where Newton&apos;s method goes from there.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../map_window.cpp" line="113"/>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../map_window.cpp" line="114"/>
        <source>&amp;Save as PNG…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../map_window.cpp" line="116"/>
        <source>&amp;Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../map_window.cpp" line="119"/>
        <source>&amp;View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../map_window.cpp" line="129"/>
        <source>Zoom &amp;in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../map_window.cpp" line="131"/>
        <source>Zoom &amp;out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../map_window.cpp" line="137"/>
        <source>Pan left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../map_window.cpp" line="138"/>
        <source>Pan right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../map_window.cpp" line="139"/>
        <source>Pan up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../map_window.cpp" line="140"/>
        <source>Pan down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../map_window.cpp" line="147"/>
        <source>&amp;Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../map_window.cpp" line="148"/>
        <source>&amp;Forward</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../map_window.cpp" line="149"/>
        <source>&amp;First view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../map_window.cpp" line="206"/>
        <source>newton3 basin map — %1 × %2, %3 = %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location filename="../map_window.cpp" line="233"/>
        <source>%n iteration(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <location filename="../map_window.cpp" line="235"/>
        <source>root %1%2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../map_window.cpp" line="237"/>
        <source> (provisional)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../map_window.cpp" line="244"/>
        <source>The map is still being drawn; save it once it is complete.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../map_window.cpp" line="253"/>
        <source>Save the map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../map_window.cpp" line="254"/>
        <source>PNG images (*.png)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../map_window.cpp" line="257"/>
        <source>Saved %1, %2 and %3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
