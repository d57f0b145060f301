<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>Barcode</name>
    <message>
        <source>Barcode Library Error</source>
        <translation>Fehler der Strichcode-Bibliothek</translation>
    </message>
    <message>
        <source>%1 failed</source>
        <translation>%1 fehlgeschlagen</translation>
    </message>
</context>
<context>
    <name>BarcodeItem</name>
    <message>
        <source>Barcode</source>
        <translation>Strichcode</translation>
    </message>
    <message>
        <source>Mismatch between required text length (%1) and actual text length (%2)</source>
        <translation>Die Textlänge (%2) entspricht nicht der geforderten Länge (%1)</translation>
    </message>
    <message>
        <source>Requested size %1x%2 is too large.</source>
        <translation>Die gewünschte Größe %1x%2 ist zu groß.</translation>
    </message>
    <message>
        <source>No memory for a picture of %1 x %2 dots</source>
        <translation>Kein Speicher für ein Bild von %1 x %2 Punkten</translation>
    </message>
    <message>
        <source>2D barcode &quot;%1&quot;</source>
        <translation>2D-Barcode &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Linear barcode &quot;%1&quot;</source>
        <translation>Linearer Barcode &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>CanvasItem</name>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Invalid canvas file version (%1 != %2)</source>
        <translation>Ungültige Version der Etikettendatei (%1 != %2)</translation>
    </message>
</context>
<context>
    <name>Config</name>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Invalid canvas file version (%1 != %2)</source>
        <translation>Ungültige Version der Etikettendatei (%1 != %2)</translation>
    </message>
</context>
<context>
    <name>CsvTreeModel</name>
    <message>
        <source>Continuous</source>
        <translation>Endlos</translation>
    </message>
    <message>
        <source>Shrink Tubing</source>
        <translation>Schrumpfschlauch</translation>
    </message>
    <message>
        <source>Die Cut</source>
        <translation>Gestanzt</translation>
    </message>
    <message>
        <source>BlackMark Sensed</source>
        <translation>Mit Schwarzmarke</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>SKU</source>
        <translation>Artikelnr.</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>%1&quot; Continuous</source>
        <translation>%1&quot; endlos</translation>
    </message>
    <message>
        <source>Blackmark Sensed</source>
        <translation>Mit Schwarzmarke</translation>
    </message>
</context>
<context>
    <name>DimMenu</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation>Position und Größe</translation>
    </message>
    <message>
        <source>Degrees:</source>
        <translation>Grad:</translation>
    </message>
    <message>
        <source>Item Rotation in Degrees</source>
        <translation>Drehung des Elements in Grad</translation>
    </message>
    <message>
        <source>Degrees</source>
        <translation>Grad</translation>
    </message>
    <message>
        <source>X:</source>
        <translation>X:</translation>
    </message>
    <message>
        <source>Item Horizontal Position</source>
        <translation>Horizontale Position des Elements</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Y:</source>
        <translation>Y:</translation>
    </message>
    <message>
        <source>Item Vertical Position</source>
        <translation>Vertikale Position des Elements</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Breite:</translation>
    </message>
    <message>
        <source>Item Width</source>
        <translation>Breite des Elements</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Höhe:</translation>
    </message>
    <message>
        <source>Item Height</source>
        <translation>Höhe des Elements</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Höhe</translation>
    </message>
    <message>
        <source>Set Item Width Equal to Label Width</source>
        <translation>Elementbreite gleich Etikettenbreite setzen</translation>
    </message>
    <message>
        <source>FitWidth</source>
        <translation>Breite anpassen</translation>
    </message>
    <message>
        <source>Fit
Width</source>
        <translation>Breite
anpassen</translation>
    </message>
    <message>
        <source>Set Item Height Equal to Label Height</source>
        <translation>Elementhöhe gleich Etikettenhöhe setzen</translation>
    </message>
    <message>
        <source>FitHeight</source>
        <translation>Höhe anpassen</translation>
    </message>
    <message>
        <source>Fit
Height</source>
        <translation>Höhe
anpassen</translation>
    </message>
    <message>
        <source>Lock Item Position</source>
        <translation>Position des Elements sperren</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Sperren</translation>
    </message>
    <message>
        <source>Move Item to Front</source>
        <translation>Element nach vorne</translation>
    </message>
    <message>
        <source>ZUp</source>
        <translation>Nach vorne</translation>
    </message>
    <message>
        <source>Move Item to Back</source>
        <translation>Element nach hinten</translation>
    </message>
    <message>
        <source>ZDown</source>
        <translation>Nach hinten</translation>
    </message>
    <message>
        <source>Close Dimensions Menu</source>
        <translation>Menü Position und Größe schließen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>GeneralMenu</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>New Label</source>
        <translation>Neues Etikett</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Load Label from File</source>
        <translation>Etikett aus Datei laden</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Load Template from File</source>
        <translation>Vorlage aus Datei laden</translation>
    </message>
    <message>
        <source>Templates</source>
        <translation>Vorlagen</translation>
    </message>
    <message>
        <source>Save Label to File</source>
        <translation>Etikett in Datei speichern</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Print Label</source>
        <translation>Etikett drucken</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Label Setup</source>
        <translation>Etiketteneinrichtung</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>Einrichtung</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Undo Change</source>
        <translation>Änderung rückgängig machen</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Rotate Item(s)</source>
        <translation>Element(e) drehen</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>Drehen</translation>
    </message>
    <message>
        <source>Increase Item Size</source>
        <translation>Element vergrößern</translation>
    </message>
    <message>
        <source>Increase</source>
        <translation>Größer</translation>
    </message>
    <message>
        <source>Decrease Item Size</source>
        <translation>Element verkleinern</translation>
    </message>
    <message>
        <source>Decrease</source>
        <translation>Kleiner</translation>
    </message>
    <message>
        <source>Choose Increase/Decrease Button Axis</source>
        <translation>Achse für Vergrößern/Verkleinern wählen</translation>
    </message>
    <message>
        <source>Axis</source>
        <translation>Achse</translation>
    </message>
    <message>
        <source>Center Horizontally</source>
        <translation>Horizontal zentrieren</translation>
    </message>
    <message>
        <source>CenterH</source>
        <translation>Horizontal zentrieren</translation>
    </message>
    <message>
        <source>Center Vertically</source>
        <translation>Vertikal zentrieren</translation>
    </message>
    <message>
        <source>CenterV</source>
        <translation>Vertikal zentrieren</translation>
    </message>
    <message>
        <source>Show Help</source>
        <translation>Hilfe zeigen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimieren</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Show Introduction Video</source>
        <translation>Einführungsvideo zeigen</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>User 
Guide</source>
        <translation>Benutzer-
handbuch</translation>
    </message>
    <message>
        <source>Show Manual</source>
        <translation>Handbuch zeigen</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Handbuch</translation>
    </message>
    <message>
        <source>Quick
Start</source>
        <translation>Kurz-
anleitung</translation>
    </message>
    <message>
        <source>Show Quick Start Manual</source>
        <translation>Kurzanleitung zeigen</translation>
    </message>
    <message>
        <source>QuickStart</source>
        <translation>Kurzanleitung</translation>
    </message>
    <message>
        <source>Preferred
Fonts</source>
        <translation>Bevorzugte
Schriften</translation>
    </message>
    <message>
        <source>Fonts</source>
        <translation>Schriften</translation>
    </message>
    <message>
        <source>Close Help Dialog</source>
        <translation>Hilfe schließen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Preferred Fonts</source>
        <translation>Bevorzugte Schriften</translation>
    </message>
    <message>
        <source>&lt;table cellspacing=&quot;6&quot;&gt;&lt;tr&gt;&lt;td&gt;Sans Korvel&lt;/td&gt;&lt;td&gt;(Arial TM)&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Mono Korvel&lt;/td&gt;&lt;td&gt;(Courier New TM)&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Serif Korvel&lt;/td&gt;&lt;td&gt;(Times New Roman TM)&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Kalimati&lt;/td&gt;&lt;td&gt;(Tahoma TM)&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;DejaVu&lt;/td&gt;&lt;td&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;</source>
        <translation>&lt;table cellspacing=&quot;6&quot;&gt;&lt;tr&gt;&lt;td&gt;Sans Korvel&lt;/td&gt;&lt;td&gt;(Arial TM)&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Mono Korvel&lt;/td&gt;&lt;td&gt;(Courier New TM)&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Serif Korvel&lt;/td&gt;&lt;td&gt;(Times New Roman TM)&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Kalimati&lt;/td&gt;&lt;td&gt;(Tahoma TM)&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;DejaVu&lt;/td&gt;&lt;td&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;</translation>
    </message>
</context>
<context>
    <name>IniSettings</name>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>The settings file &quot;%1&quot; is damaged or too large to be read: the program works with its own settings and leaves the file as it is.</source>
        <translation>Die Einstellungsdatei &quot;%1&quot; ist beschädigt oder zu groß, um gelesen zu werden: Das Programm arbeitet mit seinen eigenen Einstellungen und lässt die Datei, wie sie ist.</translation>
    </message>
</context>
<context>
    <name>LinearMenu</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Linear Barcode</source>
        <translation>Strichcode</translation>
    </message>
    <message>
        <source>Data:</source>
        <translation>Daten:</translation>
    </message>
    <message>
        <source>Barcode Text</source>
        <translation>Inhalt des Codes</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Daten</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Typ:</translation>
    </message>
    <message>
        <source>Select Barcode Type</source>
        <translation>Codetyp wählen</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Enable Check Digit</source>
        <translation>Prüfziffer verwenden</translation>
    </message>
    <message>
        <source>CheckDigit</source>
        <translation>Prüfziffer</translation>
    </message>
    <message>
        <source>Enable Human-Readable Text in Barcode</source>
        <translation>Klartext unter dem Code zeigen</translation>
    </message>
    <message>
        <source>ShowText</source>
        <translation>Klartext</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Bold Text&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Fetter Text&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Bold Text</source>
        <translation>Fetter Text</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Fett</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Left&lt;/p&gt;&lt;p&gt;Align Text&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Text&lt;/p&gt;&lt;p&gt;linksbündig&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Left Align Text</source>
        <translation>Text linksbündig</translation>
    </message>
    <message>
        <source>AlignLeft</source>
        <translation>Linksbündig</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Center&lt;/p&gt;&lt;p&gt;Align Text&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Text&lt;/p&gt;&lt;p&gt;zentriert&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Center Align Text</source>
        <translation>Text zentriert</translation>
    </message>
    <message>
        <source>AlignCenter</source>
        <translation>Zentriert</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Right&lt;/p&gt;&lt;p&gt;Align Text&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Text&lt;/p&gt;&lt;p&gt;rechtsbündig&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Right Align Text</source>
        <translation>Text rechtsbündig</translation>
    </message>
    <message>
        <source>AlignRight</source>
        <translation>Rechtsbündig</translation>
    </message>
    <message>
        <source>Put Human-Readable Text Above Barcode</source>
        <translation>Klartext über dem Code</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Oben</translation>
    </message>
    <message>
        <source>Ratio:</source>
        <translation>Verhältnis:</translation>
    </message>
    <message>
        <source>Select Margin Between Barcode and Text</source>
        <translation>Abstand zwischen Code und Text wählen</translation>
    </message>
    <message>
        <source>Ratio</source>
        <translation>Verhältnis</translation>
    </message>
    <message>
        <source>Font:</source>
        <translation>Schrift:</translation>
    </message>
    <message>
        <source>Select Human-Readable Text Font Family</source>
        <translation>Schriftart des Klartexts wählen</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Schrift</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Größe:</translation>
    </message>
    <message>
        <source>Select Human-Readable Text Font Size</source>
        <translation>Schriftgröße des Klartexts wählen</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Data Source</source>
        <translation>Datenquelle</translation>
    </message>
    <message>
        <source>Select Data Source</source>
        <translation>Datenquelle wählen</translation>
    </message>
    <message>
        <source>DataSource</source>
        <translation>Datenquelle</translation>
    </message>
    <message>
        <source>Lock Barcode Position</source>
        <translation>Position des Codes sperren</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Sperren</translation>
    </message>
    <message>
        <source>Add New Barcode</source>
        <translation>Neuen Code hinzufügen</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Close Barcode Menu</source>
        <translation>Codemenü schließen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Code128</source>
        <translation>Code128</translation>
    </message>
    <message>
        <source>Code128 A</source>
        <translation>Code128 A</translation>
    </message>
    <message>
        <source>Code128 B</source>
        <translation>Code128 B</translation>
    </message>
    <message>
        <source>Code128 C</source>
        <translation>Code128 C</translation>
    </message>
    <message>
        <source>Code39</source>
        <translation>Code39</translation>
    </message>
    <message>
        <source>Code2of5</source>
        <translation>Code2of5</translation>
    </message>
    <message>
        <source>Codabar</source>
        <translation>Codabar</translation>
    </message>
    <message>
        <source>UPC-A</source>
        <translation>UPC-A</translation>
    </message>
    <message>
        <source>UPC-A2</source>
        <translation>UPC-A2</translation>
    </message>
    <message>
        <source>UPC-A5</source>
        <translation>UPC-A5</translation>
    </message>
    <message>
        <source>UPC-E</source>
        <translation>UPC-E</translation>
    </message>
    <message>
        <source>UPC-E2</source>
        <translation>UPC-E2</translation>
    </message>
    <message>
        <source>UPC-E5</source>
        <translation>UPC-E5</translation>
    </message>
    <message>
        <source>EAN8</source>
        <translation>EAN8</translation>
    </message>
    <message>
        <source>EAN8-2</source>
        <translation>EAN8-2</translation>
    </message>
    <message>
        <source>EAN8-5</source>
        <translation>EAN8-5</translation>
    </message>
    <message>
        <source>EAN13</source>
        <translation>EAN13</translation>
    </message>
    <message>
        <source>EAN13-2</source>
        <translation>EAN13-2</translation>
    </message>
    <message>
        <source>EAN13-5</source>
        <translation>EAN13-5</translation>
    </message>
    <message>
        <source>EAN128</source>
        <translation>EAN128</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Put Human-Readable Text Below Barcode</source>
        <translation>Klartext unter dem Code</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Could not save &quot;%1&quot;: %2</source>
        <translation>&quot;%1&quot; konnte nicht gespeichert werden: %2</translation>
    </message>
    <message>
        <source>Could not open &quot;%1&quot;: the file is damaged or incomplete.</source>
        <translation>&quot;%1&quot; kann nicht geöffnet werden: Die Datei ist beschädigt oder unvollständig.</translation>
    </message>
    <message>
        <source>Could not open &quot;%1&quot;: the pictures of its items would take more than the %2 MB a label&apos;s pictures may take.</source>
        <translation>&quot;%1&quot; kann nicht geöffnet werden: Die Bilder seiner Elemente belegten mehr als die %2 MB, die die Bilder eines Etiketts belegen dürfen.</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;Kelvane help&lt;/b&gt;&lt;/p&gt;&lt;p&gt;The user manual and the quick-start guide are on the installation medium and on the support page: &lt;a href=&quot;https://support.example.com/kelvane&quot;&gt;support.example.com/kelvane&lt;/a&gt;.&lt;/p&gt;&lt;p&gt;Support by telephone: +1 555 0100&lt;br&gt;Support by e-mail: &lt;a href=&quot;mailto:support@example.com&quot;&gt;support@example.com&lt;/a&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;Kelvane-Hilfe&lt;/b&gt;&lt;/p&gt;&lt;p&gt;Das Benutzerhandbuch und die Kurzanleitung finden Sie auf dem Installationsmedium und auf der Support-Seite: &lt;a href=&quot;https://support.example.com/kelvane&quot;&gt;support.example.com/kelvane&lt;/a&gt;.&lt;/p&gt;&lt;p&gt;Support per Telefon: +1 555 0100&lt;br&gt;Support per E-Mail: &lt;a href=&quot;mailto:support@example.com&quot;&gt;support@example.com&lt;/a&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>Paper Out</source>
        <translation>Papier leer</translation>
    </message>
    <message>
        <source>Paper Jam or Missing Gap</source>
        <translation>Papierstau oder Lücke fehlt</translation>
    </message>
    <message>
        <source>Ribbon out</source>
        <translation>Farbband leer</translation>
    </message>
    <message>
        <source>Print head is up</source>
        <translation>Druckkopf ist offen</translation>
    </message>
    <message>
        <source>Rewinder full</source>
        <translation>Aufwickler voll</translation>
    </message>
    <message>
        <source>Memory full</source>
        <translation>Speicher voll</translation>
    </message>
    <message>
        <source>Filename can not be found</source>
        <translation>Dateiname nicht gefunden</translation>
    </message>
    <message>
        <source>Filename Duplicate</source>
        <translation>Dateiname doppelt</translation>
    </message>
    <message>
        <source>Syntax Error</source>
        <translation>Syntaxfehler</translation>
    </message>
    <message>
        <source>Cutter Jam</source>
        <translation>Schneidwerk blockiert</translation>
    </message>
    <message>
        <source>CF Card not found</source>
        <translation>CF-Karte nicht gefunden</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>In Setting Mode</source>
        <translation>Im Einstellmodus</translation>
    </message>
    <message>
        <source>In Keyboard Mode</source>
        <translation>Im Tastaturmodus</translation>
    </message>
    <message>
        <source>Printing</source>
        <translation>Druckt</translation>
    </message>
    <message>
        <source>Data in process</source>
        <translation>Daten in Bearbeitung</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Etikett</translation>
    </message>
    <message>
        <source>Load Template</source>
        <translation>Vorlage laden</translation>
    </message>
    <message>
        <source>Unsaved changes</source>
        <translation>Ungespeicherte Änderungen</translation>
    </message>
    <message>
        <source>Save modified label?</source>
        <translation>Geändertes Etikett speichern?</translation>
    </message>
    <message>
        <source>Exiting</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Would you like to exit now?</source>
        <translation>Möchten Sie jetzt beenden?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Label contains unsaved changes. Would you like to save changes?</source>
        <translation>Das Etikett enthält ungespeicherte Änderungen. Möchten Sie die Änderungen speichern?</translation>
    </message>
    <message>
        <source>Exit without saving changes</source>
        <translation>Beenden ohne zu speichern</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>Overwrite existing file</source>
        <translation>Vorhandene Datei überschreiben</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Graphics files</source>
        <translation>Grafikdateien</translation>
    </message>
    <message>
        <source>Open Graphics File</source>
        <translation>Grafikdatei öffnen</translation>
    </message>
    <message>
        <source>File &apos;%1&apos; not found.</source>
        <translation>Datei &apos;%1&apos; nicht gefunden.</translation>
    </message>
    <message>
        <source>Could not read file &quot;%1&quot; (%3).</source>
        <translation>Datei &quot;%1&quot; konnte nicht gelesen werden (%3).</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>No selected Barcode or Text item found</source>
        <translation>Kein Strichcode- oder Textelement ausgewählt</translation>
    </message>
    <message>
        <source>Printer Error</source>
        <translation>Druckerfehler</translation>
    </message>
    <message>
        <source>%1 device not found.

Please attach a Korvel printer
and ensure the power is on.</source>
        <translation>%1-Gerät nicht gefunden.

Bitte schließen Sie einen Korvel-Drucker an
und schalten Sie ihn ein.</translation>
    </message>
    <message>
        <source>Printer Warning</source>
        <translation>Druckerwarnung</translation>
    </message>
    <message>
        <source>Width %1&quot; too large for current default printer</source>
        <translation>Breite %1&quot; zu groß für den aktuellen Standarddrucker</translation>
    </message>
    <message>
        <source>Printer Status</source>
        <translation>Druckerstatus</translation>
    </message>
    <message>
        <source>The current printer is offline, unable to retrieve supply</source>
        <translation>Der Drucker ist offline, das Etikettenmaterial kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Notification</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>Supply Changed</source>
        <translation>Etikettenmaterial gewechselt</translation>
    </message>
    <message>
        <source>sequence number %1</source>
        <translation>Sequenznummer %1</translation>
    </message>
    <message>
        <source>merge row %1</source>
        <translation>Datenzeile %1</translation>
    </message>
    <message>
        <source>Could not open &quot;%1&quot;: it has more than the %2 items a label may hold.</source>
        <translation>&quot;%1&quot; kann nicht geöffnet werden: Die Datei enthält mehr als die %2 Objekte, die ein Etikett enthalten kann.</translation>
    </message>
    <message>
        <source>Could not open &quot;%1&quot;: one of its texts would be longer than the %2 characters a text, or a barcode&apos;s data, may hold.</source>
        <translation>&quot;%1&quot; kann nicht geöffnet werden: Einer seiner Texte wäre länger als die %2 Zeichen, die ein Text oder die Daten eines Barcodes enthalten können.</translation>
    </message>
    <message>
        <source>The new barcode cannot be drawn, and is not added: %1</source>
        <translation>Der neue Barcode kann nicht gezeichnet werden und wird nicht hinzugefügt: %1</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>The label is not printed: %1 cannot be drawn: %2</source>
        <translation>Das Etikett wird nicht gedruckt: %1 kann nicht gezeichnet werden: %2</translation>
    </message>
</context>
<context>
    <name>MergeKeyList</name>
    <message>
        <source>None</source>
        <translation>Keiner</translation>
    </message>
</context>
<context>
    <name>MergeMenu</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Merge Details</source>
        <translation>Daten</translation>
    </message>
    <message>
        <source>Current Row:</source>
        <translation>Aktuelle Zeile:</translation>
    </message>
    <message>
        <source>Select Current Row</source>
        <translation>Aktuelle Zeile wählen</translation>
    </message>
    <message>
        <source>CurrentRow</source>
        <translation>Aktuelle Zeile</translation>
    </message>
    <message>
        <source>Start Row:</source>
        <translation>Erste Zeile:</translation>
    </message>
    <message>
        <source>Select First Row</source>
        <translation>Erste Zeile wählen</translation>
    </message>
    <message>
        <source>StartRow</source>
        <translation>Erste Zeile</translation>
    </message>
    <message>
        <source>End Row:  </source>
        <translation>Letzte Zeile:</translation>
    </message>
    <message>
        <source>Select Last Row</source>
        <translation>Letzte Zeile wählen</translation>
    </message>
    <message>
        <source>EndRow</source>
        <translation>Letzte Zeile</translation>
    </message>
    <message>
        <source>Select Table</source>
        <translation>Tabelle wählen</translation>
    </message>
    <message>
        <source>Select Database</source>
        <translation>Datenbank wählen</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>Tabelle</translation>
    </message>
    <message>
        <source>Open
Table</source>
        <translation>Tabelle
öffnen</translation>
    </message>
    <message>
        <source>Connect to Database</source>
        <translation>Mit Datenbank verbinden</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Show
Table</source>
        <translation>Tabelle
zeigen</translation>
    </message>
    <message>
        <source>View Database Table</source>
        <translation>Tabelle der Datenbank zeigen</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>Set
Data</source>
        <translation>Daten
setzen</translation>
    </message>
    <message>
        <source>Apply Selected Data Source</source>
        <translation>Gewählte Datenquelle anwenden</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Anwenden</translation>
    </message>
    <message>
        <source>Data Source</source>
        <translation>Datenquelle</translation>
    </message>
    <message>
        <source>Select Data Source</source>
        <translation>Datenquelle wählen</translation>
    </message>
    <message>
        <source>DataSource</source>
        <translation>Datenquelle</translation>
    </message>
    <message>
        <source>Prev</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Preview Previous Row</source>
        <translation>Vorherige Zeile anzeigen</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Preview Next Row</source>
        <translation>Nächste Zeile anzeigen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Show Merge Help</source>
        <translation>Hilfe zu Daten zeigen</translation>
    </message>
    <message>
        <source>Close Merge Menu</source>
        <translation>Datenmenü schließen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>CSV with headers</source>
        <translation>CSV mit Kopfzeile</translation>
    </message>
    <message>
        <source>CSV without headers</source>
        <translation>CSV ohne Kopfzeile</translation>
    </message>
    <message>
        <source>ODBC</source>
        <translation>ODBC</translation>
    </message>
    <message>
        <source>XLS with headers</source>
        <translation>XLS mit Kopfzeile</translation>
    </message>
    <message>
        <source>XLS without headers</source>
        <translation>XLS ohne Kopfzeile</translation>
    </message>
    <message>
        <source>XLSX with headers</source>
        <translation>XLSX mit Kopfzeile</translation>
    </message>
    <message>
        <source>XLSX without headers</source>
        <translation>XLSX ohne Kopfzeile</translation>
    </message>
    <message>
        <source>Access</source>
        <translation>Access</translation>
    </message>
    <message>
        <source>Opening &quot;%1&quot;...</source>
        <translation>&quot;%1&quot; wird geöffnet...</translation>
    </message>
    <message>
        <source>Connecting to the ODBC database...</source>
        <translation>Verbindung zur ODBC-Datenbank...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Disconnect from Database</source>
        <translation>Verbindung zur Datenbank trennen</translation>
    </message>
    <message>
        <source>Merge Menu</source>
        <translation>Datenmenü</translation>
    </message>
    <message>
        <source>Open table %1?</source>
        <translation>Tabelle %1 öffnen?</translation>
    </message>
    <message>
        <source>Comma Separated Value</source>
        <translation>Kommagetrennte Werte</translation>
    </message>
    <message>
        <source>Excel Spreadsheet</source>
        <translation>Excel-Tabelle</translation>
    </message>
    <message>
        <source>Access Database</source>
        <translation>Access-Datenbank</translation>
    </message>
    <message>
        <source>Hide Database Table</source>
        <translation>Tabelle der Datenbank ausblenden</translation>
    </message>
    <message>
        <source>Merge Help</source>
        <translation>Hilfe zu Daten</translation>
    </message>
</context>
<context>
    <name>MsgDialog</name>
    <message>
        <source>Clear/Soft/Hard</source>
        <translation>Löschen/Warm-/Kaltstart</translation>
    </message>
    <message>
        <source>Len/SI/Status Request</source>
        <translation>Anfrage Länge/SI/Status</translation>
    </message>
    <message>
        <source>Pause/UnPause/Cancel</source>
        <translation>Pause/Fortsetzen/Abbrechen</translation>
    </message>
    <message>
        <source>Sense</source>
        <translation>Sensor</translation>
    </message>
    <message>
        <source>Clear Error Req</source>
        <translation>Anf. Fehler löschen</translation>
    </message>
    <message>
        <source>Soft Reset Req</source>
        <translation>Anf. Warmstart</translation>
    </message>
    <message>
        <source>Hard Reset Req</source>
        <translation>Anf. Kaltstart</translation>
    </message>
    <message>
        <source>LEN Req</source>
        <translation>Anf. LEN</translation>
    </message>
    <message>
        <source>SI Req</source>
        <translation>Anf. SI</translation>
    </message>
    <message>
        <source>Status Req</source>
        <translation>Anf. Status</translation>
    </message>
    <message>
        <source>Pause Req</source>
        <translation>Anf. Pause</translation>
    </message>
    <message>
        <source>Unpause Req</source>
        <translation>Anf. Fortsetzen</translation>
    </message>
    <message>
        <source>Cancel Req</source>
        <translation>Anf. Abbrechen</translation>
    </message>
    <message>
        <source>Reflective Req</source>
        <translation>Anf. reflektierend</translation>
    </message>
    <message>
        <source>Transparent Req</source>
        <translation>Anf. transparent</translation>
    </message>
    <message>
        <source>Auto Req</source>
        <translation>Anf. automatisch</translation>
    </message>
    <message>
        <source>&amp;Gen Rs232 Id</source>
        <translation>RS232-ID &amp;erzeugen</translation>
    </message>
    <message>
        <source>Send Rs232 Id</source>
        <translation>RS232-ID senden</translation>
    </message>
    <message>
        <source>Clear Msg Window</source>
        <translation>Meldungen löschen</translation>
    </message>
    <message>
        <source>RFID Req</source>
        <translation>Anf. RFID</translation>
    </message>
    <message>
        <source>Send Qt-&gt;Shell</source>
        <translation>Qt-&gt;Shell senden</translation>
    </message>
    <message>
        <source>Message Info</source>
        <translation>Meldungsinfo</translation>
    </message>
    <message>
        <source>MsgDialog</source>
        <translation>MsgDialog</translation>
    </message>
</context>
<context>
    <name>ODBCConnectionBuilderDialog</name>
    <message>
        <source>ODBC Connection</source>
        <translation>ODBC-Verbindung</translation>
    </message>
    <message>
        <source>ODBC Connection String Builder</source>
        <translation>ODBC-Verbindungszeichenfolge erstellen</translation>
    </message>
    <message>
        <source>Driver:</source>
        <translation>Treiber:</translation>
    </message>
    <message>
        <source>Database:</source>
        <translation>Datenbank:</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
    <message>
        <source>Server:</source>
        <translation>Server:</translation>
    </message>
    <message>
        <source>Database File</source>
        <translation>Datenbankdatei</translation>
    </message>
</context>
<context>
    <name>ODBCOptionsDialog</name>
    <message>
        <source>ODBC Connection Options</source>
        <translation>ODBC-Verbindungsoptionen</translation>
    </message>
    <message>
        <source>Use Advanced Connection Options</source>
        <translation>Erweiterte Verbindungsoptionen verwenden</translation>
    </message>
    <message>
        <source>Access Mode:</source>
        <translation>Zugriffsart:</translation>
    </message>
    <message>
        <source>SQL_MODE_READ_WRITE</source>
        <translation>SQL_MODE_READ_WRITE</translation>
    </message>
    <message>
        <source>SQL_MODE_READ_ONLY</source>
        <translation>SQL_MODE_READ_ONLY</translation>
    </message>
    <message>
        <source>Connection Timeout:</source>
        <translation>Zeitlimit der Verbindung:</translation>
    </message>
    <message>
        <source>Login Timeout:</source>
        <translation>Zeitlimit der Anmeldung:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>Benutzername:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Kennwort:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>ObjectMenu</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Object Menu</source>
        <translation>Objektmenü</translation>
    </message>
    <message>
        <source>Menu Select</source>
        <translation>Menüauswahl</translation>
    </message>
    <message>
        <source>Show Text Menu</source>
        <translation>Textmenü zeigen</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Show Symbol Menu</source>
        <translation>Symbolmenü zeigen</translation>
    </message>
    <message>
        <source>Symbols</source>
        <translation>Symbole</translation>
    </message>
    <message>
        <source>Show Shape Menu</source>
        <translation>Formenmenü zeigen</translation>
    </message>
    <message>
        <source>Shapes</source>
        <translation>Formen</translation>
    </message>
    <message>
        <source>Show Linear Barcode Menu</source>
        <translation>Menü Strichcode zeigen</translation>
    </message>
    <message>
        <source>LinearBarcode</source>
        <translation>Strichcode</translation>
    </message>
    <message>
        <source>Show 2D Barcode Menu</source>
        <translation>Menü 2D-Code zeigen</translation>
    </message>
    <message>
        <source>2DBarcode</source>
        <translation>2D-Code</translation>
    </message>
    <message>
        <source>Import picture</source>
        <translation>Bild importieren</translation>
    </message>
    <message>
        <source>ImportImage</source>
        <translation>Bild importieren</translation>
    </message>
    <message>
        <source>Show Sequence Menu</source>
        <translation>Sequenzmenü zeigen</translation>
    </message>
    <message>
        <source>Sequence</source>
        <translation>Sequenz</translation>
    </message>
    <message>
        <source>Show Merge Menu</source>
        <translation>Datenmenü zeigen</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>Daten</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>Strichcode</translation>
    </message>
    <message>
        <source>2D Bars</source>
        <translation>2D-Code</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
</context>
<context>
    <name>PictureReader</name>
    <message>
        <source>The picture&apos;s header gives no size it may have.</source>
        <translation>Der Kopf des Bildes gibt keine zulässige Größe an.</translation>
    </message>
    <message>
        <source>It is not a file.</source>
        <translation>Es ist keine Datei.</translation>
    </message>
    <message>
        <source>The picture is too large to load.</source>
        <translation>Das Bild ist zu groß zum Laden.</translation>
    </message>
    <message>
        <source>The file changed while it was read.</source>
        <translation>Die Datei hat sich beim Lesen geändert.</translation>
    </message>
    <message>
        <source>Unsupported image format</source>
        <translation>Nicht unterstütztes Bildformat</translation>
    </message>
</context>
<context>
    <name>PixmapItem</name>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>A picture of the label could not be read (%1).</source>
        <translation>Ein Bild des Etiketts konnte nicht gelesen werden (%1).</translation>
    </message>
    <message>
        <source>The picture is too large to load (%1 x %2 pixels).</source>
        <translation>Das Bild ist zu groß zum Laden (%1 x %2 Pixel).</translation>
    </message>
</context>
<context>
    <name>Preferences</name>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Kelvane Setup</source>
        <translation>Kelvane einrichten</translation>
    </message>
    <message>
        <source>Korvel                               2.0.18.021</source>
        <translation>Korvel                               2.0.18.021</translation>
    </message>
    <message>
        <source>Copyright © Korvel</source>
        <translation>Copyright © Korvel</translation>
    </message>
    <message>
        <source>Label Dimensions</source>
        <translation>Etikettengröße</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Breite:</translation>
    </message>
    <message>
        <source>Label Width</source>
        <translation>Etikettenbreite</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>Decrease Label Width</source>
        <translation>Etikettenbreite verringern</translation>
    </message>
    <message>
        <source>DecreaseWidth</source>
        <translation>Breite verringern</translation>
    </message>
    <message>
        <source>Increase Label Width</source>
        <translation>Etikettenbreite erhöhen</translation>
    </message>
    <message>
        <source>IncreaseWidth</source>
        <translation>Breite erhöhen</translation>
    </message>
    <message>
        <source>Length:</source>
        <translation>Länge:</translation>
    </message>
    <message>
        <source>Label Length</source>
        <translation>Etikettenlänge</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Länge</translation>
    </message>
    <message>
        <source>Decrease Label Length</source>
        <translation>Etikettenlänge verringern</translation>
    </message>
    <message>
        <source>DecreaseLength</source>
        <translation>Länge verringern</translation>
    </message>
    <message>
        <source>Increase Label Length</source>
        <translation>Etikettenlänge erhöhen</translation>
    </message>
    <message>
        <source>IncreaseLength</source>
        <translation>Länge erhöhen</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>Ausrichtung</translation>
    </message>
    <message>
        <source>Set Orientation to Portrait</source>
        <translation>Hochformat</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Hochformat</translation>
    </message>
    <message>
        <source>Set Orientation to Landscape</source>
        <translation>Querformat</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>Querformat</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>Versatz</translation>
    </message>
    <message>
        <source>Horizontal:</source>
        <translation>Horizontal:</translation>
    </message>
    <message>
        <source>Label Print Position Horizontal Offset</source>
        <translation>Horizontaler Versatz der Druckposition</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Shift Label Print Position Left</source>
        <translation>Druckposition nach links</translation>
    </message>
    <message>
        <source>ShiftLeft</source>
        <translation>Nach links</translation>
    </message>
    <message>
        <source>Shift Label Print Position Right</source>
        <translation>Druckposition nach rechts</translation>
    </message>
    <message>
        <source>ShiftRight</source>
        <translation>Nach rechts</translation>
    </message>
    <message>
        <source>Vertical:</source>
        <translation>Vertikal:</translation>
    </message>
    <message>
        <source>Label Print Position Vertical Offset</source>
        <translation>Vertikaler Versatz der Druckposition</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Vertikal</translation>
    </message>
    <message>
        <source>Shift Label Print Position Down</source>
        <translation>Druckposition nach unten</translation>
    </message>
    <message>
        <source>ShiftDown</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>Shift Label Print Position Up</source>
        <translation>Druckposition nach oben</translation>
    </message>
    <message>
        <source>ShiftUp</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Supply Match</source>
        <translation>Etikettenmaterial</translation>
    </message>
    <message>
        <source>Use Label Type of Current Supply</source>
        <translation>Etikettentyp des eingelegten Materials verwenden</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Use User Selected Label Type</source>
        <translation>Gewählten Etikettentyp verwenden</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manuell</translation>
    </message>
    <message>
        <source>Use Fixed Label Length</source>
        <translation>Feste Etikettenlänge</translation>
    </message>
    <message>
        <source>Fixed</source>
        <translation>Fest</translation>
    </message>
    <message>
        <source>Make Label Length Automatically Fit Items</source>
        <translation>Etikettenlänge folgt dem Inhalt</translation>
    </message>
    <message>
        <source>Dynamic</source>
        <translation>Dynamisch</translation>
    </message>
    <message>
        <source>Label Type:</source>
        <translation>Etikettentyp:</translation>
    </message>
    <message>
        <source>Current Label Type</source>
        <translation>Aktueller Etikettentyp</translation>
    </message>
    <message>
        <source>LabelType</source>
        <translation>Etikettentyp</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>Select Category</source>
        <translation>Kategorie wählen</translation>
    </message>
    <message>
        <source>Ribbon Type:</source>
        <translation>Farbband:</translation>
    </message>
    <message>
        <source>Current Ribbon Type</source>
        <translation>Aktuelles Farbband</translation>
    </message>
    <message>
        <source>RibbonType</source>
        <translation>Farbband</translation>
    </message>
    <message>
        <source>Align Items on an Invisible Grid</source>
        <translation>Elemente an einem unsichtbaren Raster ausrichten</translation>
    </message>
    <message>
        <source>SnapToGrid</source>
        <translation>Am Raster ausrichten</translation>
    </message>
    <message>
        <source>Snap to
Grid</source>
        <translation>Am Raster
ausrichten</translation>
    </message>
    <message>
        <source>Set Printer Preferences</source>
        <translation>Druckereinstellungen</translation>
    </message>
    <message>
        <source>PrinterSetup</source>
        <translation>Drucker einrichten</translation>
    </message>
    <message>
        <source>Printer
Setup</source>
        <translation>Drucker
einrichten</translation>
    </message>
    <message>
        <source>Accept Changes and Exit Dialog</source>
        <translation>Änderungen übernehmen und schließen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Discard Changes and Exit Dialog</source>
        <translation>Änderungen verwerfen und schließen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source> Setup</source>
        <translation> einrichten</translation>
    </message>
</context>
<context>
    <name>PrintProgress</name>
    <message>
        <source>Printer</source>
        <translation>Drucker</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Printing the label</source>
        <translation>Das Etikett wird gedruckt</translation>
    </message>
    <message>
        <source>Printing %1</source>
        <translation>%1 wird gedruckt</translation>
    </message>
    <message>
        <source>Waiting for the printer queue: %1</source>
        <translation>Warten auf die Druckerwarteschlange: %1</translation>
    </message>
    <message>
        <source>Waiting for the printer queue, which is stopped: %1</source>
        <translation>Warten auf die Druckerwarteschlange, die angehalten ist: %1</translation>
    </message>
</context>
<context>
    <name>PrintType</name>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Print Currently Displayed Label</source>
        <translation>Angezeigtes Etikett drucken</translation>
    </message>
    <message>
        <source>PrintCurrent</source>
        <translation>Aktuelles Etikett drucken</translation>
    </message>
    <message>
        <source>Print Current Label</source>
        <translation>Aktuelles Etikett drucken</translation>
    </message>
    <message>
        <source>Print Labels With First to Last Sequence Numbers</source>
        <translation>Etiketten mit der ersten bis letzten Sequenznummer drucken</translation>
    </message>
    <message>
        <source>PrintSequence</source>
        <translation>Sequenz drucken</translation>
    </message>
    <message>
        <source>Print Sequence</source>
        <translation>Sequenz drucken</translation>
    </message>
    <message>
        <source>Print Labels With First to Last Merge Table Row</source>
        <translation>Etiketten mit der ersten bis letzten Tabellenzeile drucken</translation>
    </message>
    <message>
        <source>PrintMerge</source>
        <translation>Daten drucken</translation>
    </message>
    <message>
        <source>Print Merge</source>
        <translation>Daten drucken</translation>
    </message>
    <message>
        <source>Close Print Dialog</source>
        <translation>Druckfenster schließen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Invalid canvas file version (%1 != %2)</source>
        <translation>Ungültige Version der Etikettendatei (%1 != %2)</translation>
    </message>
    <message>
        <source>CSV File Open</source>
        <translation>CSV-Datei öffnen</translation>
    </message>
    <message>
        <source>Could not open file &quot;%1&quot; (%2).</source>
        <translation>Datei &quot;%1&quot; konnte nicht geöffnet werden (%2).</translation>
    </message>
    <message>
        <source>CSV File Parse</source>
        <translation>CSV-Datei lesen</translation>
    </message>
    <message>
        <source>Could not read file &quot;%1&quot; (%2).</source>
        <translation>Datei &quot;%1&quot; konnte nicht gelesen werden (%2).</translation>
    </message>
    <message>
        <source>$%1</source>
        <translation>$%1</translation>
    </message>
    <message>
        <source>(%1)</source>
        <translation>(%1)</translation>
    </message>
    <message>
        <source>Exception: %1 at 0x%2</source>
        <translation>Ausnahme: %1 bei 0x%2</translation>
    </message>
    <message>
        <source>File &apos;%1&apos; not found.</source>
        <translation>Datei &apos;%1&apos; nicht gefunden.</translation>
    </message>
    <message>
        <source>Double-click to view selected item properties [%1]</source>
        <translation>Doppelklick zeigt die Eigenschaften des gewählten Elements [%1]</translation>
    </message>
    <message>
        <source>Application already running</source>
        <translation>Anwendung läuft bereits</translation>
    </message>
    <message>
        <source>Table Open</source>
        <translation>Tabelle öffnen</translation>
    </message>
    <message>
        <source>Could not open &quot;%1&quot;</source>
        <translation>&quot;%1&quot; konnte nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Access Database Open</source>
        <translation>Access-Datenbank öffnen</translation>
    </message>
    <message>
        <source>Could not open database &quot;%1&quot;</source>
        <translation>Datenbank &quot;%1&quot; konnte nicht geöffnet werden</translation>
    </message>
    <message>
        <source>The file is damaged or too large: reading it took more than %1 MB of memory.</source>
        <translation>Die Datei ist beschädigt oder zu groß: Das Lesen brauchte mehr als %1 MB Speicher.</translation>
    </message>
    <message>
        <source>The file is damaged or too large: reading it took longer than %1 seconds.</source>
        <translation>Die Datei ist beschädigt oder zu groß: Das Lesen dauerte länger als %1 Sekunden.</translation>
    </message>
    <message>
        <source>select [%1] returned %2</source>
        <translation>select [%1] lieferte %2</translation>
    </message>
    <message>
        <source>ODBC Database Open</source>
        <translation>ODBC-Datenbank öffnen</translation>
    </message>
    <message>
        <source>Internal database error: Malformed odbc database data string: &quot;%1&quot;</source>
        <translation>Interner Datenbankfehler: ungültige ODBC-Datenbankangabe: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Could not open table: {%1}</source>
        <translation>Tabelle konnte nicht geöffnet werden: {%1}</translation>
    </message>
    <message>
        <source>Printer</source>
        <translation>Drucker</translation>
    </message>
    <message>
        <source>%1 failed</source>
        <translation>%1 fehlgeschlagen</translation>
    </message>
    <message>
        <source>Could not open printer</source>
        <translation>Drucker konnte nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Printer has been changed!</source>
        <translation>Der Drucker wurde gewechselt!</translation>
    </message>
    <message>
        <source>Changing printers will truncate the resulting label to fit the acceptable length for the printer.</source>
        <translation>Beim Druckerwechsel wird das Etikett auf die für den Drucker zulässige Länge gekürzt.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Cannot read file &quot;%1&quot; (%2).</source>
        <translation>Datei &quot;%1&quot; kann nicht gelesen werden (%2).</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>The run stops at %1, which was not printed.</source>
        <translation>Der Druck endet bei %1; dieses Etikett wurde nicht gedruckt.</translation>
    </message>
    <message>
        <source>The run stops at %1, of which %2 of %3 copies were printed.</source>
        <translation>Der Druck endet bei %1; davon wurden %2 von %3 Exemplaren gedruckt.</translation>
    </message>
    <message>
        <source>%1 of %2 copies were printed.</source>
        <translation>%1 von %2 Exemplaren wurden gedruckt.</translation>
    </message>
    <message>
        <source>it has more than %1 columns</source>
        <translation>die Tabelle hat mehr als %1 Spalten</translation>
    </message>
    <message>
        <source>it has more than %1 rows</source>
        <translation>die Tabelle hat mehr als %1 Zeilen</translation>
    </message>
    <message>
        <source>a cell of it holds more than %1</source>
        <translation>eine Zelle enthält mehr als %1</translation>
    </message>
    <message>
        <source>a line of it holds more than %1</source>
        <translation>eine Zeile der Datei enthält mehr als %1</translation>
    </message>
    <message>
        <source>it would take more than %1 of memory</source>
        <translation>die Tabelle bräuchte mehr als %1 Speicher</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1 KB</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 Byte</translation>
    </message>
</context>
<context>
    <name>Scene</name>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Memory allocation for new item failed.</source>
        <translation>Speicher für das neue Element konnte nicht belegt werden.</translation>
    </message>
    <message>
        <source>A label holds at most %1 items: it has %2, and %3 more do not fit.</source>
        <translation>Ein Etikett fasst höchstens %1 Elemente: Es hat %2, und %3 weitere passen nicht mehr darauf.</translation>
    </message>
    <message>
        <source>The pictures of a label take at most %1 MB: this edit would take them from %2 MB to %3 MB.</source>
        <translation>Die Bilder eines Etiketts belegen höchstens %1 MB: Diese Änderung brächte sie von %2 MB auf %3 MB.</translation>
    </message>
    <message>
        <source>A text, or a barcode&apos;s data, holds at most %1 characters: this one would have %2.</source>
        <translation>Ein Text oder die Daten eines Barcodes enthalten höchstens %1 Zeichen: Dieser hätte %2.</translation>
    </message>
    <message>
        <source>A text, or a barcode&apos;s data, holds at most %1 characters: a merged value would make one longer.</source>
        <translation>Ein Text oder die Daten eines Barcodes enthalten höchstens %1 Zeichen: Ein zusammengeführter Wert würde einen davon verlängern.</translation>
    </message>
    <message>
        <source>%1 cannot be drawn so, and stays as it was: %2</source>
        <translation>%1 kann so nicht gezeichnet werden und bleibt, wie es war: %2</translation>
    </message>
    <message>
        <source>%1 cannot be drawn, and is not added: %2</source>
        <translation>%1 kann nicht gezeichnet werden und wird nicht hinzugefügt: %2</translation>
    </message>
</context>
<context>
    <name>SeqMenu</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Sequence Details</source>
        <translation>Sequenz</translation>
    </message>
    <message>
        <source>Current:</source>
        <translation>Aktuell:</translation>
    </message>
    <message>
        <source>Select Current Sequence Number</source>
        <translation>Aktuelle Sequenznummer wählen</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>Aktuell</translation>
    </message>
    <message>
        <source>Start:   </source>
        <translation>Start:   </translation>
    </message>
    <message>
        <source>Select First Sequence Number</source>
        <translation>Erste Sequenznummer wählen</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>End:    </source>
        <translation>Ende:    </translation>
    </message>
    <message>
        <source>Select Last Sequence Number</source>
        <translation>Letzte Sequenznummer wählen</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>Prefix: </source>
        <translation>Präfix: </translation>
    </message>
    <message>
        <source>Select Sequence Number Prefix</source>
        <translation>Präfix der Sequenznummer wählen</translation>
    </message>
    <message>
        <source>Prefix</source>
        <translation>Präfix</translation>
    </message>
    <message>
        <source>Suffix: </source>
        <translation>Suffix: </translation>
    </message>
    <message>
        <source>Select Sequence Number Suffix</source>
        <translation>Suffix der Sequenznummer wählen</translation>
    </message>
    <message>
        <source>Suffix</source>
        <translation>Suffix</translation>
    </message>
    <message>
        <source>Increment</source>
        <translation>Schritt</translation>
    </message>
    <message>
        <source>Zero Pad</source>
        <translation>Stellen</translation>
    </message>
    <message>
        <source>Select Sequence Number Increment</source>
        <translation>Schrittweite der Sequenz wählen</translation>
    </message>
    <message>
        <source>Minimum Number of Digits in Sequence Number</source>
        <translation>Mindestanzahl Stellen der Sequenznummer</translation>
    </message>
    <message>
        <source>ZeroPad</source>
        <translation>Stellen</translation>
    </message>
    <message>
        <source>Apply Sequence</source>
        <translation>Anwenden</translation>
    </message>
    <message>
        <source>Set
Seq</source>
        <translation>Seq.
setzen</translation>
    </message>
    <message>
        <source>Convert Item to Sequence</source>
        <translation>Element in Sequenz umwandeln</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Anwenden</translation>
    </message>
    <message>
        <source>Prev</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Preview Previous Sequence Number</source>
        <translation>Vorherige Sequenznummer anzeigen</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Preview Next Sequence Number</source>
        <translation>Nächste Sequenznummer anzeigen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Show Sequence Help</source>
        <translation>Hilfe zur Sequenz zeigen</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Close Sequence Menu</source>
        <translation>Sequenzmenü schließen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Sequence Help</source>
        <translation>Hilfe zur Sequenz</translation>
    </message>
    <message>
        <source>Sequence</source>
        <translation>Sequenz</translation>
    </message>
    <message>
        <source>The sequence ends at %1, before its start %2: no label was printed.</source>
        <translation>Die Sequenz endet bei %1, vor ihrem Anfang %2: Es wurde kein Etikett gedruckt.</translation>
    </message>
</context>
<context>
    <name>ShapeItem</name>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Shape &quot;%1&quot; not found</source>
        <translation>Form &quot;%1&quot; nicht gefunden</translation>
    </message>
</context>
<context>
    <name>ShapeLibrary</name>
    <message>
        <source>Could not open &quot;%1&quot; (%2).</source>
        <translation>&quot;%1&quot; konnte nicht geöffnet werden (%2).</translation>
    </message>
    <message>
        <source>Could not read &quot;%1&quot;: it is not a valid shape file.</source>
        <translation>&quot;%1&quot; konnte nicht gelesen werden: keine gültige Formdatei.</translation>
    </message>
    <message>
        <source>Could not write &quot;%1&quot; (%2).</source>
        <translation>&quot;%1&quot; konnte nicht geschrieben werden (%2).</translation>
    </message>
    <message>
        <source>Shape File Read</source>
        <translation>Formdatei lesen</translation>
    </message>
    <message>
        <source>Shape File Write</source>
        <translation>Formdatei schreiben</translation>
    </message>
    <message>
        <source>Could not read &quot;%1&quot;: the outlines of the shapes would take more than %2 MB.</source>
        <translation>&quot;%1&quot; konnte nicht gelesen werden: Die Umrisse der Formen belegten mehr als %2 MB.</translation>
    </message>
</context>
<context>
    <name>ShapeMenu</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Shape Details</source>
        <translation>Formeigenschaften</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Select Shape</source>
        <translation>Form wählen</translation>
    </message>
    <message>
        <source>Fill</source>
        <translation>Füllung</translation>
    </message>
    <message>
        <source>Select Fill Style</source>
        <translation>Füllung wählen</translation>
    </message>
    <message>
        <source>Line Style</source>
        <translation>Linienart</translation>
    </message>
    <message>
        <source>Select Line Style</source>
        <translation>Linienart wählen</translation>
    </message>
    <message>
        <source>LineStyle</source>
        <translation>Linienart</translation>
    </message>
    <message>
        <source>Line Width</source>
        <translation>Linienbreite</translation>
    </message>
    <message>
        <source>Select Line Width</source>
        <translation>Linienbreite wählen</translation>
    </message>
    <message>
        <source>LineWidth</source>
        <translation>Linienbreite</translation>
    </message>
    <message>
        <source>Lock Shape Position</source>
        <translation>Position der Form sperren</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Sperren</translation>
    </message>
    <message>
        <source>Add New Shape</source>
        <translation>Neue Form hinzufügen</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Close Shape Menu</source>
        <translation>Formenmenü schließen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Transparent</source>
        <translation>Transparent</translation>
    </message>
    <message>
        <source>Opaque Label Color</source>
        <translation>Etikettenfarbe</translation>
    </message>
    <message>
        <source>Opaque Ribbon Color</source>
        <translation>Farbbandfarbe</translation>
    </message>
    <message>
        <source>Solid</source>
        <translation>Durchgezogen</translation>
    </message>
    <message>
        <source>Dash</source>
        <translation>Gestrichelt</translation>
    </message>
    <message>
        <source>Dot</source>
        <translation>Gepunktet</translation>
    </message>
    <message>
        <source>DashDot</source>
        <translation>Strich-Punkt</translation>
    </message>
    <message>
        <source>DashDotDot</source>
        <translation>Strich-2-Punkt</translation>
    </message>
</context>
<context>
    <name>Sorbel</name>
    <message>
        <source>ODBC Database error: Query:[%1] returned Error:[%2]</source>
        <translation>ODBC-Datenbankfehler: Abfrage:[%1] ergab Fehler:[%2]</translation>
    </message>
    <message>
        <source>Table &quot;%1&quot;: %2</source>
        <translation>Tabelle &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>row %1 cannot be read: %2</source>
        <translation>Zeile %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>the cell of row %1, column &quot;%2&quot; cannot be read: %3</source>
        <translation>die Zelle in Zeile %1, Spalte &quot;%2&quot; kann nicht gelesen werden: %3</translation>
    </message>
</context>
<context>
    <name>SorbelDialog</name>
    <message>
        <source>ODBC Connection</source>
        <translation>ODBC-Verbindung</translation>
    </message>
    <message>
        <source>Source of Connection</source>
        <translation>Quelle der Verbindung</translation>
    </message>
    <message>
        <source>User DSN</source>
        <translation>Benutzer-DSN</translation>
    </message>
    <message>
        <source>System DSN</source>
        <translation>System-DSN</translation>
    </message>
    <message>
        <source>File DSN</source>
        <translation>Datei-DSN</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
    <message>
        <source>Connection String</source>
        <translation>Verbindungszeichenfolge</translation>
    </message>
    <message>
        <source>Build...</source>
        <translation>Erstellen...</translation>
    </message>
    <message>
        <source>Test Connection</source>
        <translation>Verbindung testen</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>File DSN (*.dsn)</source>
        <translation>Datei-DSN (*.dsn)</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>Verbindung wird hergestellt...</translation>
    </message>
    <message>
        <source>Connection test successful</source>
        <translation>Verbindungstest erfolgreich</translation>
    </message>
    <message>
        <source>Connection Failure: %1</source>
        <translation>Verbindung fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Getting list of tables...</source>
        <translation>Tabellenliste wird gelesen...</translation>
    </message>
    <message>
        <source>No tables found...</source>
        <translation>Keine Tabellen gefunden...</translation>
    </message>
    <message>
        <source>Choose a table from the database...</source>
        <translation>Tabelle der Datenbank wählen...</translation>
    </message>
</context>
<context>
    <name>SymbolButton</name>
    <message>
        <source>Select %1 Category</source>
        <translation>Kategorie %1 wählen</translation>
    </message>
</context>
<context>
    <name>SymbolItem</name>
    <message>
        <source>SVG File Open</source>
        <translation>SVG-Datei öffnen</translation>
    </message>
    <message>
        <source>Could not open file &apos;%1&apos;</source>
        <translation>Datei &apos;%1&apos; konnte nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Could not load file &apos;%1&apos;.</source>
        <translation>Datei &apos;%1&apos; konnte nicht geladen werden.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Could not create directory &quot;%1&quot;</source>
        <translation>Ordner &quot;%1&quot; konnte nicht angelegt werden</translation>
    </message>
    <message>
        <source>Could not create file &quot;%1&quot;</source>
        <translation>Datei &quot;%1&quot; konnte nicht angelegt werden</translation>
    </message>
    <message>
        <source> and %1 more</source>
        <translation> und %1 weitere</translation>
    </message>
    <message>
        <source>The symbol &apos;%1&apos; names pictures or style sheets outside its file, which are not read: it is drawn without %2.</source>
        <translation>Das Symbol &apos;%1&apos; verweist auf Bilder oder Stylesheets außerhalb seiner Datei, die nicht gelesen werden: Es wird ohne %2 gezeichnet.</translation>
    </message>
    <message>
        <source>The pictures of a label take at most %1 MB: the symbol &apos;%2&apos; alone would take more.</source>
        <translation>Die Bilder eines Etiketts belegen höchstens %1 MB: Das Symbol &apos;%2&apos; allein belegte mehr.</translation>
    </message>
    <message>
        <source>its file could not be opened or holds no SVG drawing</source>
        <translation>seine Datei ließ sich nicht öffnen oder enthält keine SVG-Zeichnung</translation>
    </message>
    <message>
        <source>Symbol &quot;%1&quot;</source>
        <translation>Symbol &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>SymbolMenu</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Select Symbol Category</source>
        <translation>Symbolkategorie wählen</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>Select Category</source>
        <translation>Kategorie wählen</translation>
    </message>
    <message>
        <source>Select Symbol</source>
        <translation>Symbol wählen</translation>
    </message>
    <message>
        <source>Lock Symbol Position</source>
        <translation>Position des Symbols sperren</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Sperren</translation>
    </message>
    <message>
        <source>Scroll Up</source>
        <translation>Nach oben blättern</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Auf</translation>
    </message>
    <message>
        <source>Scroll Down</source>
        <translation>Nach unten blättern</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Ab</translation>
    </message>
    <message>
        <source>Close Symbol Menu</source>
        <translation>Symbolmenü schließen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
</context>
<context>
    <name>TemplateButton</name>
    <message>
        <source>Select %1 Category</source>
        <translation>Kategorie %1 wählen</translation>
    </message>
</context>
<context>
    <name>TemplateMenu</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Select Template Category</source>
        <translation>Vorlagenkategorie wählen</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>Select Category</source>
        <translation>Kategorie wählen</translation>
    </message>
    <message>
        <source>Select Template</source>
        <translation>Vorlage wählen</translation>
    </message>
    <message>
        <source>Scroll Up</source>
        <translation>Nach oben blättern</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Auf</translation>
    </message>
    <message>
        <source>Scroll Down</source>
        <translation>Nach unten blättern</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Ab</translation>
    </message>
    <message>
        <source>Close Template Menu</source>
        <translation>Vorlagenmenü schließen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
</context>
<context>
    <name>TextItem</name>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Invalid canvas file version (%1 != %2)</source>
        <translation>Ungültige Version der Etikettendatei (%1 != %2)</translation>
    </message>
</context>
<context>
    <name>TextItemChild</name>
    <message>
        <source>TextItem</source>
        <translation>Textelement</translation>
    </message>
    <message>
        <source>Could not create %1 x %2 pixmap</source>
        <translation>Bild mit %1 x %2 Punkten konnte nicht angelegt werden</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>%1x%2 pixmap allocation failed</source>
        <translation>Speicher für ein Bild mit %1x%2 Punkten fehlt</translation>
    </message>
</context>
<context>
    <name>TextMenu</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Text Details</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Select Font Family</source>
        <translation>Schriftart wählen</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Schrift</translation>
    </message>
    <message>
        <source>Font Size:</source>
        <translation>Schriftgröße:</translation>
    </message>
    <message>
        <source>Select Font Size in Points</source>
        <translation>Schriftgröße in Punkt wählen</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-family:&apos;Arial&apos;; font-size:8pt; font-weight:600;&quot;&gt;Bold Text&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-family:&apos;Arial&apos;; font-size:8pt; font-weight:600;&quot;&gt;Fetter Text&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Bold Text</source>
        <translation>Fetter Text</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Fett</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-style:italic;&quot;&gt;Italic Text&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-style:italic;&quot;&gt;Kursiver Text&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Italic Text</source>
        <translation>Kursiver Text</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Kursiv</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; text-decoration: underline;&quot;&gt;Underline text&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; text-decoration: underline;&quot;&gt;Unterstrichener Text&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Underline Text</source>
        <translation>Unterstrichener Text</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Unterstrichen</translation>
    </message>
    <message>
        <source>Set Text to Label Color</source>
        <translation>Text in Etikettenfarbe</translation>
    </message>
    <message>
        <source>Inverse</source>
        <translation>Invertiert</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Left&lt;/p&gt;&lt;p&gt;Align Text&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Text&lt;/p&gt;&lt;p&gt;linksbündig&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Left Align Text</source>
        <translation>Text linksbündig</translation>
    </message>
    <message>
        <source>AlignLeft</source>
        <translation>Linksbündig</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;Center&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;Align Text&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;Text&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;zentriert&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Center Align Text</source>
        <translation>Text zentriert</translation>
    </message>
    <message>
        <source>AlignCenter</source>
        <translation>Zentriert</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;right&quot;&gt;Right&lt;/p&gt;&lt;p align=&quot;right&quot;&gt; Align Text&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;right&quot;&gt;Text&lt;/p&gt;&lt;p align=&quot;right&quot;&gt;rechtsbündig&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Right Align Text</source>
        <translation>Text rechtsbündig</translation>
    </message>
    <message>
        <source>AlignRight</source>
        <translation>Rechtsbündig</translation>
    </message>
    <message>
        <source>Use Opaque Background</source>
        <translation>Deckender Hintergrund</translation>
    </message>
    <message>
        <source>Opaque</source>
        <translation>Deckend</translation>
    </message>
    <message>
        <source>Border Style &amp; Width</source>
        <translation>Rahmenart und -breite</translation>
    </message>
    <message>
        <source>Select Line Style for Border</source>
        <translation>Linienart des Rahmens wählen</translation>
    </message>
    <message>
        <source>LineStyle</source>
        <translation>Linienart</translation>
    </message>
    <message>
        <source>Select Line Width for Border</source>
        <translation>Linienbreite des Rahmens wählen</translation>
    </message>
    <message>
        <source>LineWidth</source>
        <translation>Linienbreite</translation>
    </message>
    <message>
        <source>Fix Width: </source>
        <translation>Feste Breite: </translation>
    </message>
    <message>
        <source>Set Fixed Item Width</source>
        <translation>Feste Breite des Elements setzen</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>Fix Height:</source>
        <translation>Feste Höhe:</translation>
    </message>
    <message>
        <source>Set Fixed Item Height</source>
        <translation>Feste Höhe des Elements setzen</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Höhe</translation>
    </message>
    <message>
        <source>Vertical Text</source>
        <translation>Vertikaler Text</translation>
    </message>
    <message>
        <source>Single Character per Line</source>
        <translation>Ein Zeichen pro Zeile</translation>
    </message>
    <message>
        <source>VerticalText</source>
        <translation>Vertikaler Text</translation>
    </message>
    <message>
        <source>Anchor Text</source>
        <translation>Text verankern</translation>
    </message>
    <message>
        <source>Anchor Text Center Position</source>
        <translation>Mittelpunkt des Texts verankern</translation>
    </message>
    <message>
        <source>Anchor</source>
        <translation>Verankern</translation>
    </message>
    <message>
        <source>Data Source</source>
        <translation>Datenquelle</translation>
    </message>
    <message>
        <source>Select Data Source</source>
        <translation>Datenquelle wählen</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>Daten</translation>
    </message>
    <message>
        <source>Add Text</source>
        <translation>Neuer Text</translation>
    </message>
    <message>
        <source>Add New Text Item</source>
        <translation>Neues Textelement hinzufügen</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Lock Text Position</source>
        <translation>Position des Texts sperren</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Sperren</translation>
    </message>
    <message>
        <source>Switch to Smart Text Menu</source>
        <translation>Zum Menü Smart-Text wechseln</translation>
    </message>
    <message>
        <source>SmartText</source>
        <translation>Smart-Text</translation>
    </message>
    <message>
        <source>Show Smart Text Help</source>
        <translation>Hilfe zu Smart-Text zeigen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Close Text Menu</source>
        <translation>Textmenü schließen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keiner</translation>
    </message>
    <message>
        <source>Set Text to Ribbon Color</source>
        <translation>Text in Farbbandfarbe</translation>
    </message>
    <message>
        <source>Use Transparent Background</source>
        <translation>Transparenter Hintergrund</translation>
    </message>
    <message>
        <source>Smart Text</source>
        <translation>Smart-Text</translation>
    </message>
    <message>
        <source>Switch to Text Menu</source>
        <translation>Zum Textmenü wechseln</translation>
    </message>
    <message>
        <source>Exit Smart Text Menu</source>
        <translation>Menü Smart-Text verlassen</translation>
    </message>
    <message>
        <source>Exit Text Menu</source>
        <translation>Textmenü verlassen</translation>
    </message>
    <message>
        <source>Smart Text Help</source>
        <translation>Hilfe zu Smart-Text</translation>
    </message>
</context>
<context>
    <name>TwoDMenu</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>2D Barcode</source>
        <translation>2D-Code</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Daten</translation>
    </message>
    <message>
        <source>Barcode Text</source>
        <translation>Inhalt des Codes</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Typ:</translation>
    </message>
    <message>
        <source>Select Barcode Type</source>
        <translation>Codetyp wählen</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Special</source>
        <translation>Sonderz.</translation>
    </message>
    <message>
        <source>EC</source>
        <translation>FK</translation>
    </message>
    <message>
        <source>Insert Special Character into Data</source>
        <translation>Sonderzeichen in die Daten einfügen</translation>
    </message>
    <message>
        <source>Select Number of Error Correction Digits</source>
        <translation>Stufe der Fehlerkorrektur wählen</translation>
    </message>
    <message>
        <source>ErrorCorrection</source>
        <translation>Fehlerkorrektur</translation>
    </message>
    <message>
        <source>Row #</source>
        <translation>Zeilen</translation>
    </message>
    <message>
        <source>Col #</source>
        <translation>Spalten</translation>
    </message>
    <message>
        <source>Select Number of Rows</source>
        <translation>Anzahl der Zeilen wählen</translation>
    </message>
    <message>
        <source>Row</source>
        <translation>Zeilen</translation>
    </message>
    <message>
        <source>Select Number of Columns</source>
        <translation>Anzahl der Spalten wählen</translation>
    </message>
    <message>
        <source>Column</source>
        <translation>Spalten</translation>
    </message>
    <message>
        <source>Data Source</source>
        <translation>Datenquelle</translation>
    </message>
    <message>
        <source>Select Data Source</source>
        <translation>Datenquelle wählen</translation>
    </message>
    <message>
        <source>DataSource</source>
        <translation>Datenquelle</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Sperren</translation>
    </message>
    <message>
        <source>Lock Barcode Position</source>
        <translation>Position des Codes sperren</translation>
    </message>
    <message>
        <source>Add New Barcode</source>
        <translation>Neuen Code hinzufügen</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Close Barcode Menu</source>
        <translation>Codemenü schließen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Datamatrix</source>
        <translation>Datamatrix</translation>
    </message>
    <message>
        <source>PDF417</source>
        <translation>PDF417</translation>
    </message>
    <message>
        <source>QR</source>
        <translation>QR</translation>
    </message>
    <message>
        <source>Bell</source>
        <translation>Glocke</translation>
    </message>
    <message>
        <source>Bell (alert)</source>
        <translation>Glocke (Signal)</translation>
    </message>
    <message>
        <source>Backspace</source>
        <translation>Rückschritt</translation>
    </message>
    <message>
        <source>Form Feed</source>
        <translation>Seitenvorschub</translation>
    </message>
    <message>
        <source>LF</source>
        <translation>LF</translation>
    </message>
    <message>
        <source>New Line</source>
        <translation>Neue Zeile</translation>
    </message>
    <message>
        <source>CR</source>
        <translation>CR</translation>
    </message>
    <message>
        <source>Carriage Return</source>
        <translation>Wagenrücklauf</translation>
    </message>
    <message>
        <source>HT</source>
        <translation>HT</translation>
    </message>
    <message>
        <source>Horizontal Tab</source>
        <translation>Horizontaler Tabulator</translation>
    </message>
    <message>
        <source>VT</source>
        <translation>VT</translation>
    </message>
    <message>
        <source>Vertical Tab</source>
        <translation>Vertikaler Tabulator</translation>
    </message>
    <message>
        <source>Backslash</source>
        <translation>Backslash</translation>
    </message>
    <message>
        <source>Rs</source>
        <translation>Rs</translation>
    </message>
    <message>
        <source>Record Separator</source>
        <translation>Datensatztrenner</translation>
    </message>
    <message>
        <source>Gs</source>
        <translation>Gs</translation>
    </message>
    <message>
        <source>Group Separator</source>
        <translation>Gruppentrenner</translation>
    </message>
    <message>
        <source>Eot</source>
        <translation>Eot</translation>
    </message>
    <message>
        <source>End of Transmission</source>
        <translation>Ende der Übertragung</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>UnitsButton</name>
    <message>
        <source>in</source>
        <translation>in</translation>
    </message>
    <message>
        <source>Set Units to millimeters</source>
        <translation>Einheit auf Millimeter setzen</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>Set Units to inches</source>
        <translation>Einheit auf Zoll setzen</translation>
    </message>
</context>
<context>
    <name>Utilities</name>
    <message>
        <source>Save %1 File</source>
        <translation>%1-Datei speichern</translation>
    </message>
    <message>
        <source>%1 files (*.%2)</source>
        <translation>%1-Dateien (*.%2)</translation>
    </message>
    <message>
        <source>Cannot write file &quot;%1&quot; (%2).</source>
        <translation>Datei &quot;%1&quot; kann nicht geschrieben werden (%2).</translation>
    </message>
    <message>
        <source>Open %1 File</source>
        <translation>%1-Datei öffnen</translation>
    </message>
    <message>
        <source>%1 files (*.%2 *.roc)</source>
        <translation>%1-Dateien (*.%2 *.roc)</translation>
    </message>
    <message>
        <source>%1 files (*.%2 *.accdb)</source>
        <translation>%1-Dateien (*.%2 *.accdb)</translation>
    </message>
    <message>
        <source>File &apos;%1&apos; not found.</source>
        <translation>Datei &apos;%1&apos; nicht gefunden.</translation>
    </message>
    <message>
        <source>Cannot read file &quot;%1&quot; (%2).</source>
        <translation>Datei &quot;%1&quot; kann nicht gelesen werden (%2).</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 existiert bereits.
Möchten Sie die Datei ersetzen?</translation>
    </message>
</context>
<context>
    <name>ZoomMenu</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>ZoomIn</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>ZoomOut</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Zoom Context</source>
        <translation>Etikett einpassen</translation>
    </message>
    <message>
        <source>ZoomFit</source>
        <translation>Etikett einpassen</translation>
    </message>
    <message>
        <source>Show Dimensions Menu</source>
        <translation>Menü Position und Größe zeigen</translation>
    </message>
    <message>
        <source>DimensionsMenu</source>
        <translation>Position und Größe</translation>
    </message>
</context>
</TS>
