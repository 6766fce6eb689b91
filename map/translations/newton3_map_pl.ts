<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl">
<context>
    <name>newton3::map::MapPanel</name>
    <message>
        <location filename="../map_panel.cpp" line="84"/>
        <source>View</source>
        <translation>Widok</translation>
    </message>
    <message>
        <location filename="../map_panel.cpp" line="108"/>
        <source>Iteration limit</source>
        <translation>Limit iteracji</translation>
    </message>
    <message>
        <location filename="../map_panel.cpp" line="109"/>
        <source>Decimal places</source>
        <translation>Miejsca dziesiętne</translation>
    </message>
    <message>
        <location filename="../map_panel.cpp" line="86"/>
        <source>log scale</source>
        <translation>skala logarytmiczna</translation>
    </message>
    <message>
        <location filename="../map_panel.cpp" line="123"/>
        <source>Across</source>
        <translation>W poziomie</translation>
    </message>
    <message>
        <location filename="../map_panel.cpp" line="124"/>
        <source>Up</source>
        <translation>W pionie</translation>
    </message>
    <message>
        <location filename="../map_panel.cpp" line="142"/>
        <source>Colours</source>
        <translation>Kolory</translation>
    </message>
    <message>
        <location filename="../map_panel.cpp" line="136"/>
        <source>Roots</source>
        <translation>Pierwiastki</translation>
    </message>
    <message>
        <location filename="../map_panel.cpp" line="328"/>
        <source>Roots of the previous view</source>
        <translation>Pierwiastki poprzedniego widoku</translation>
    </message>
    <message>
        <location filename="../map_panel.cpp" line="148"/>
        <source>Failure</source>
        <translation>Niepowodzenie</translation>
    </message>
    <message>
        <location filename="../map_panel.cpp" line="148"/>
        <source>Pixels</source>
        <translation>Piksele</translation>
    </message>
    <message>
        <location filename="../map_panel.cpp" line="158"/>
        <source>Newton path</source>
        <translation>Ścieżka Newtona</translation>
    </message>
    <message>
        <location filename="../map_panel.cpp" line="164"/>
        <source>Click the map to trace the path from a start point.</source>
        <translation>Kliknij mapę, aby prześledzić ścieżkę z punktu startowego.</translation>
    </message>
    <message>
        <location filename="../map_panel.cpp" line="166"/>
        <source>Copy start point</source>
        <translation>Kopiuj punkt startowy</translation>
    </message>
</context>
<context>
    <name>newton3::map::MapRenderer</name>
    <message>
        <location filename="../map_renderer.cpp" line="108"/>
        <source>Out of memory</source>
        <translation>Brak pamięci</translation>
    </message>
    <message>
        <location filename="../map_renderer.cpp" line="110"/>
        <source>Cannot start the threads: %1</source>
        <translation>Nie można uruchomić wątków: %1</translation>
    </message>
</context>
<context>
    <name>newton3::map::MapTexts</name>
    <message>
        <location filename="../map_texts.cpp" line="41"/>
        <source>a hue for each root, in the order met</source>
        <translation>odcień dla każdego pierwiastka, w kolejności napotkania</translation>
    </message>
    <message>
        <location filename="../map_texts.cpp" line="42"/>
        <source>a hue of each root&apos;s own</source>
        <translation>własny odcień każdego pierwiastka</translation>
    </message>
    <message>
        <location filename="../map_texts.cpp" line="43"/>
        <source>by iterations, whatever the root</source>
        <translation>według liczby iteracji, bez względu na pierwiastek</translation>
    </message>
    <message>
        <location filename="../map_texts.cpp" line="48"/>
        <source>by the root&apos;s %1, log scale</source>
        <translation>według %1 pierwiastka, skala logarytmiczna</translation>
    </message>
    <message>
        <location filename="../map_texts.cpp" line="29"/>
        <source>converged</source>
        <translation>zbieżny</translation>
    </message>
    <message>
        <location filename="../map_texts.cpp" line="30"/>
        <source>singular matrix</source>
        <translation>macierz osobliwa</translation>
    </message>
    <message>
        <location filename="../map_texts.cpp" line="31"/>
        <source>iteration limit</source>
        <translation>limit iteracji</translation>
    </message>
    <message>
        <location filename="../map_texts.cpp" line="32"/>
        <source>division by zero</source>
        <translation>dzielenie przez zero</translation>
    </message>
    <message>
        <location filename="../map_texts.cpp" line="33"/>
        <source>overflow</source>
        <translation>nadmiar</translation>
    </message>
    <message>
        <location filename="../map_texts.cpp" line="34"/>
        <source>invalid operation</source>
        <translation>niedozwolona operacja</translation>
    </message>
    <message>
        <location filename="../map_texts.cpp" line="42"/>
        <source>&apos;%1&apos; is not a number</source>
        <translation>„%1” nie jest liczbą</translation>
    </message>
    <message>
        <location filename="../map_texts.cpp" line="55"/>
        <source>&apos;%1&apos; is not a number: the decimal separator is &apos;%2&apos;</source>
        <translation>„%1” nie jest liczbą: separatorem dziesiętnym jest „%2”</translation>
    </message>
    <message>
        <location filename="../map_texts.cpp" line="43"/>
        <source>&apos;%1&apos; is out of range: too large or too small to compute with</source>
        <translation>„%1” jest poza zakresem: to liczba zbyt duża lub zbyt mała, by na niej liczyć</translation>
    </message>
    <message>
        <location filename="../map_texts.cpp" line="44"/>
        <source>&apos;%1&apos; is not a whole number</source>
        <translation>„%1” nie jest liczbą całkowitą</translation>
    </message>
    <message>
        <location filename="../map_texts.cpp" line="45"/>
        <source>&apos;%1&apos; is not a quantity; x1, x2, x3, a, b and c are</source>
        <translation>„%1” nie jest wielkością; są nimi x1, x2, x3, a, b i c</translation>
    </message>
    <message>
        <location filename="../map_texts.cpp" line="46"/>
        <source>&apos;%1&apos; is not one range of two numbers</source>
        <translation>„%1” nie jest jednym przedziałem dwóch liczb</translation>
    </message>
    <message>
        <location filename="../map_texts.cpp" line="47"/>
        <source>The zoom limit is reached: neighbouring pixels would solve with the same %1</source>
        <translation>Osiągnięto granicę powiększenia: sąsiednie piksele liczyłyby z tym samym %1</translation>
    </message>
    <message>
        <location filename="../map_texts.cpp" line="47"/>
        <source>The zoom limit is reached: neighbouring pixels would start from the same %1</source>
        <translation>Osiągnięto granicę powiększenia: sąsiednie piksele zaczynałyby od tego samego %1</translation>
    </message>
    <message>
        <location filename="../map_texts.cpp" line="51"/>
        <source>The iteration limit must be at least 1</source>
        <translation>Limit iteracji musi wynosić co najmniej 1</translation>
    </message>
    <message>
        <location filename="../map_texts.cpp" line="53"/>
        <source>The decimal places must be from %1 to %2</source>
        <translation>Liczba miejsc dziesiętnych musi wynosić od %1 do %2</translation>
    </message>
    <message>
        <location filename="../map_texts.cpp" line="54"/>
        <source>%1 is not a quantity; x1, x2, x3, a, b and c are</source>
        <translation>%1 nie jest wielkością; są nimi x1, x2, x3, a, b i c</translation>
    </message>
    <message>
        <location filename="../map_texts.cpp" line="55"/>
        <source>The range is empty: its ends are the same number</source>
        <translation>Przedział jest pusty: jego końce są tą samą liczbą</translation>
    </message>
    <message>
        <location filename="../map_texts.cpp" line="56"/>
        <source>The range is reversed: its first end must be below its second</source>
        <translation>Przedział jest odwrócony: jego pierwszy koniec musi być mniejszy od drugiego</translation>
    </message>
    <message>
        <location filename="../map_texts.cpp" line="57"/>
        <source>The range is too wide to compute in</source>
        <translation>Przedział jest zbyt szeroki, by w nim liczyć</translation>
    </message>
    <message>
        <location filename="../map_texts.cpp" line="59"/>
        <source>%1 is varied on the map already</source>
        <translation>%1 zmienia się już na mapie</translation>
    </message>
    <message>
        <location filename="../map_texts.cpp" line="60"/>
        <source>%1 is varied across already</source>
        <translation>%1 zmienia się już w poziomie</translation>
    </message>
    <message>
        <location filename="../map_texts.cpp" line="61"/>
        <source>The map has no pixels</source>
        <translation>Mapa nie ma pikseli</translation>
    </message>
    <message>
        <location filename="../map_texts.cpp" line="62"/>
        <source>The map has more than %1 pixels</source>
        <translation>Mapa ma więcej niż %1 pikseli</translation>
    </message>
    <message>
        <location filename="../map_texts.cpp" line="63"/>
        <source>The map needs more memory than this program can still have</source>
        <translation>Mapa wymaga więcej pamięci, niż ten program może jeszcze dostać</translation>
    </message>
    <message>
        <location filename="../map_texts.cpp" line="72"/>
        <source>Iteration %1 met a singular matrix; the last iterate:</source>
        <translation>W iteracji %1 pojawiła się macierz osobliwa; ostatnie przybliżenie:</translation>
    </message>
    <message>
        <location filename="../map_texts.cpp" line="74"/>
        <source>The accuracy asked for was not reached by iteration %1, the limit; the last iterate:</source>
        <translation>Nie osiągnięto wymaganej dokładności do iteracji %1, limitu; ostatnie przybliżenie:</translation>
    </message>
    <message>
        <location filename="../map_texts.cpp" line="78"/>
        <source>Stopped by %1 in iteration %2</source>
        <translation>Przerwane w iteracji %2: %1</translation>
    </message>
    <message>
        <location filename="../map_texts.cpp" line="80"/>
        <source>Converged at iteration %1:</source>
        <translation>Zbieżny w iteracji %1:</translation>
    </message>
</context>
<context>
    <name>newton3::map::MapWindow</name>
    <message>
        <location filename="../map_window.cpp" line="58"/>
        <source>Point at the map to see where Newton&apos;s method goes from there.</source>
        <translation>Wskaż punkt mapy, aby zobaczyć, dokąd prowadzi z niego metoda Newtona.</translation>
    </message>
    <message>
        <location filename="../map_window.cpp" line="119"/>
        <source>&amp;File</source>
        <translation>&amp;Plik</translation>
    </message>
    <message>
        <location filename="../map_window.cpp" line="120"/>
        <source>&amp;Save as PNG…</source>
        <translation>&amp;Zapisz jako PNG…</translation>
    </message>
    <message>
        <location filename="../map_window.cpp" line="122"/>
        <source>&amp;Quit</source>
        <translation>Za&amp;kończ</translation>
    </message>
    <message>
        <location filename="../map_window.cpp" line="125"/>
        <source>&amp;View</source>
        <translation>&amp;Widok</translation>
    </message>
    <message>
        <location filename="../map_window.cpp" line="126"/>
        <source>&amp;Edit</source>
        <translation>&amp;Edycja</translation>
    </message>
    <message>
        <location filename="../map_window.cpp" line="127"/>
        <source>&amp;Copy the Newton path</source>
        <translation>&amp;Kopiuj ścieżkę Newtona</translation>
    </message>
    <message>
        <location filename="../map_window.cpp" line="131"/>
        <source>Copy the view as a &amp;command line</source>
        <translation>Kopiuj widok jako &amp;wiersz polecenia</translation>
    </message>
    <message>
        <location filename="../map_window.cpp" line="135"/>
        <source>Zoom &amp;in</source>
        <translation>Po&amp;większ</translation>
    </message>
    <message>
        <location filename="../map_window.cpp" line="137"/>
        <source>Zoom &amp;out</source>
        <translation>Po&amp;mniejsz</translation>
    </message>
    <message>
        <location filename="../map_window.cpp" line="142"/>
        <source>Pan left</source>
        <translation>Przesuń w lewo</translation>
    </message>
    <message>
        <location filename="../map_window.cpp" line="143"/>
        <source>Pan right</source>
        <translation>Przesuń w prawo</translation>
    </message>
    <message>
        <location filename="../map_window.cpp" line="144"/>
        <source>Pan up</source>
        <translation>Przesuń w górę</translation>
    </message>
    <message>
        <location filename="../map_window.cpp" line="145"/>
        <source>Pan down</source>
        <translation>Przesuń w dół</translation>
    </message>
    <message>
        <location filename="../map_window.cpp" line="152"/>
        <source>&amp;Back</source>
        <translation>&amp;Wstecz</translation>
    </message>
    <message>
        <location filename="../map_window.cpp" line="153"/>
        <source>&amp;Forward</source>
        <translation>&amp;Dalej</translation>
    </message>
    <message>
        <location filename="../map_window.cpp" line="154"/>
        <source>&amp;First view</source>
        <translation>P&amp;ierwszy widok</translation>
    </message>
    <message>
        <location filename="../map_window.cpp" line="225"/>
        <source>newton3 basin map — %1 × %2, %3</source>
        <translation>newton3 — mapa basenów — %1 × %2, %3</translation>
    </message>
    <message>
        <location filename="../map_window.cpp" line="310"/>
        <source>Open the &amp;start-point map of these parameters</source>
        <translation>Otwórz &amp;mapę punktów startowych tych parametrów</translation>
    </message>
    <message>
        <location filename="../map_window.cpp" line="311"/>
        <source>Open the &amp;parameter plane of this start point</source>
        <translation>Otwórz &amp;płaszczyznę parametrów tego punktu startowego</translation>
    </message>
    <message>
        <location filename="../map_window.cpp" line="360"/>
        <source>a, b, c: %1; from %2</source>
        <translation>a, b, c: %1; z punktu %2</translation>
    </message>
    <message numerus="yes">
        <location filename="../map_window.cpp" line="261"/>
        <source>%n iteration(s)</source>
        <translation>
            <numerusform>%n iteracja</numerusform>
            <numerusform>%n iteracje</numerusform>
            <numerusform>%n iteracji</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../map_window.cpp" line="263"/>
        <source>root %1%2: %3</source>
        <translation>pierwiastek %1%2: %3</translation>
    </message>
    <message>
        <location filename="../map_window.cpp" line="399"/>
        <source>root: %1</source>
        <translation>pierwiastek: %1</translation>
    </message>
    <message>
        <location filename="../map_window.cpp" line="265"/>
        <source> (provisional)</source>
        <translation> (wstępnie)</translation>
    </message>
</context>
<context>
    <name>newton3::map::MapSave</name>
    <message>
        <location filename="../map_save.cpp" line="26"/>
        <source>Out of memory</source>
        <translation>Brak pamięci</translation>
    </message>
</context>
<context>
    <name>newton3::map::MapSaver</name>
    <message>
        <location filename="../map_saver.cpp" line="24"/>
        <source>Save the map</source>
        <translation>Zapisz mapę</translation>
    </message>
    <message>
        <location filename="../map_saver.cpp" line="25"/>
        <source>The map is still being drawn; save it once it is complete.</source>
        <translation>Mapa jest jeszcze rysowana; zapisz ją, gdy będzie gotowa.</translation>
    </message>
    <message>
        <location filename="../map_saver.cpp" line="36"/>
        <source>Saving %1…</source>
        <translation>Zapisywanie %1…</translation>
    </message>
    <message>
        <location filename="../map_saver.cpp" line="36"/>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <location filename="../map_saver.cpp" line="55"/>
        <source>Saving cancelled: no file written.</source>
        <translation>Zapis anulowany: nie zapisano żadnego pliku.</translation>
    </message>
    <message>
        <location filename="../map_saver.cpp" line="57"/>
        <source>Saved %1 and %2</source>
        <translation>Zapisano %1 i %2</translation>
    </message>
    <message>
        <location filename="../map_saver.cpp" line="58"/>
        <source>Saved %1, %2 and %3</source>
        <translation>Zapisano %1, %2 i %3</translation>
    </message>
    <message>
        <location filename="../map_saver.cpp" line="61"/>
        <source>The map could not be saved.

%1</source>
        <translation>Nie udało się zapisać mapy.

%1</translation>
    </message>
</context>
<context>
    <name>newton3::map::SaveDialog</name>
    <message>
        <location filename="../save_dialog.cpp" line="25"/>
        <source>Save the map</source>
        <translation>Zapisz mapę</translation>
    </message>
    <message>
        <location filename="../save_dialog.cpp" line="25"/>
        <source>PNG images (*.png)</source>
        <translation>Obrazy PNG (*.png)</translation>
    </message>
    <message>
        <location filename="../save_dialog.cpp" line="26"/>
        <source>Also save the table of every pixel, NAME.tsv (a large file)</source>
        <translation>Zapisz też tabelę wszystkich pikseli, NAZWA.tsv (duży plik)</translation>
    </message>
    <message numerus="yes">
        <location filename="../save_dialog.cpp" line="50"/>
        <source>Replace %n file(s) that are already there?</source>
        <translation>
            <numerusform>Zastąpić %n istniejący plik?</numerusform>
            <numerusform>Zastąpić %n istniejące pliki?</numerusform>
            <numerusform>Zastąpić %n istniejących plików?</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>newton3::map::SaveMapFiles</name>
    <message>
        <location filename="../map_files.cpp" line="56"/>
        <source>%1 and %2 are the same file</source>
        <translation>%1 i %2 to ten sam plik</translation>
    </message>
</context>
<context>
    <name>newton3::map::RootLegendModel</name>
    <message>
        <location filename="../root_legend_model.cpp" line="62"/>
        <source>Root</source>
        <translation>Pierwiastek</translation>
    </message>
    <message>
        <location filename="../root_legend_model.cpp" line="63"/>
        <source>Pixels</source>
        <translation>Piksele</translation>
    </message>
</context>
</TS>
