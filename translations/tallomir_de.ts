<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>AboutForm</name>
    <message>
        <source>About Tallomir</source>
        <translation>Über Tallomir</translation>
    </message>
    <message>
        <source>No program could open %1.</source>
        <translation>Kein Programm konnte %1 öffnen.</translation>
    </message>
    <message>
        <source>Write a mail to %1</source>
        <translation>Eine E-Mail an %1 schreiben</translation>
    </message>
    <message>
        <source>Open the web page %1</source>
        <translation>Die Webseite %1 öffnen</translation>
    </message>
</context>
<context>
    <name>BackgroundTagger</name>
    <message>
        <source>Reading tags: %1 of %2</source>
        <translation>Tags werden gelesen: %1 von %2</translation>
    </message>
</context>
<context>
    <name>ButtonColumn</name>
    <message>
        <source>Open a play list</source>
        <translation>Eine Wiedergabeliste öffnen</translation>
    </message>
    <message>
        <source>Save the play list</source>
        <translation>Die Wiedergabeliste speichern</translation>
    </message>
    <message>
        <source>Remove the selected entries</source>
        <translation>Die gewählten Einträge entfernen</translation>
    </message>
    <message>
        <source>Move the entry up</source>
        <translation>Den Eintrag nach oben schieben</translation>
    </message>
    <message>
        <source>Move the entry down</source>
        <translation>Den Eintrag nach unten schieben</translation>
    </message>
    <message>
        <source>Choose the folder</source>
        <translation>Den Ordner wählen</translation>
    </message>
    <message>
        <source>Manage the formats</source>
        <translation>Die Formate verwalten</translation>
    </message>
    <message>
        <source>Open play list</source>
        <translation>Wiedergabeliste öffnen</translation>
    </message>
    <message>
        <source>Save play list</source>
        <translation>Wiedergabeliste speichern</translation>
    </message>
    <message>
        <source>Remove selected entries</source>
        <translation>Ausgewählte Einträge entfernen</translation>
    </message>
    <message>
        <source>Move entry up</source>
        <translation>Eintrag nach oben</translation>
    </message>
    <message>
        <source>Move entry down</source>
        <translation>Eintrag nach unten</translation>
    </message>
    <message>
        <source>Choose folder</source>
        <translation>Ordner wählen</translation>
    </message>
    <message>
        <source>Manage formats</source>
        <translation>Formate verwalten</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
</context>
<context>
    <name>CodeWindow</name>
    <message>
        <source>%D - Displayed folder     %N - Total number of files  %n - Current file number    %f - Current file name      %d - Current file folder    %F - Current Full File           Name (folder and name) %% - % Sign</source>
        <extracomment>Wrapped at 27 characters a line: pad each entry with blanks so that the next starts a line.</extracomment>
        <translation>%D - Angezeigter Ordner     %N - Gesamtzahl der Dateien %n - Nummer der Datei       %f - Name der Datei         %d - Ordner der Datei       %F - Vollständiger Name     (Ordner und Name)           %% - Prozentzeichen</translation>
    </message>
    <message>
        <source>%r - Path relative to list</source>
        <extracomment>One line of at most 27 characters each</extracomment>
        <translation>%r - Pfad relativ zur Liste</translation>
    </message>
    <message>
        <source>%u - Full name as file URI</source>
        <extracomment>One line of at most 27 characters each</extracomment>
        <translation>%u - Voller Name als URI</translation>
    </message>
    <message>
        <source>Codes</source>
        <translation>Codes</translation>
    </message>
    <message>
        <source>%t - Title (or file name)</source>
        <extracomment>One line of at most 27 characters each</extracomment>
        <translation>%t - Titel (oder Dateiname)</translation>
    </message>
    <message>
        <source>%a - Artist</source>
        <extracomment>One line of at most 27 characters each</extracomment>
        <translation>%a - Interpret</translation>
    </message>
    <message>
        <source>%b - Album</source>
        <extracomment>One line of at most 27 characters each</extracomment>
        <translation>%b - Album</translation>
    </message>
    <message>
        <source>%s - Length in seconds</source>
        <extracomment>One line of at most 27 characters each</extracomment>
        <translation>%s - Länge in Sekunden</translation>
    </message>
    <message>
        <source>%S - Length as m:ss</source>
        <extracomment>One line of at most 27 characters each</extracomment>
        <translation>%S - Länge als m:ss</translation>
    </message>
    <message>
        <source>%A - Artist and &quot; - &quot; (none without an artist)</source>
        <extracomment>Wrapped at 27 characters a line, its later lines indented by five blanks</extracomment>
        <translation>%A - Interpret und &quot; - &quot; (keiner ohne Interpret)</translation>
    </message>
</context>
<context>
    <name>DialogFilter</name>
    <message>
        <source>All Files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>FileKind</name>
    <message>
        <source>It is a folder, not a file.</source>
        <translation>Es ist ein Ordner, keine Datei.</translation>
    </message>
    <message>
        <source>It is a named pipe, not a file.</source>
        <translation>Es ist eine benannte Pipe, keine Datei.</translation>
    </message>
    <message>
        <source>It is a socket, not a file.</source>
        <translation>Es ist ein Socket, keine Datei.</translation>
    </message>
    <message>
        <source>It is a device, not a file.</source>
        <translation>Es ist ein Gerät, keine Datei.</translation>
    </message>
    <message>
        <source>It is not a regular file.</source>
        <translation>Es ist keine gewöhnliche Datei.</translation>
    </message>
</context>
<context>
    <name>FileListModel</name>
    <message>
        <source>Filename</source>
        <translation>Dateiname</translation>
    </message>
</context>
<context>
    <name>FolderDropProgress</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Adding the files of the folder: %1 found</source>
        <translation>Die Dateien des Ordners werden hinzugefügt: %1 gefunden</translation>
    </message>
</context>
<context>
    <name>FolderForm</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Choose new folder</source>
        <translation>Neuen Ordner wählen</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Ordner</translation>
    </message>
</context>
<context>
    <name>FolderTreeModel</name>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
</context>
<context>
    <name>FormatCatalogue</name>
    <message>
        <source>The file extension for this file is unknown.  Please create a format for this file.</source>
        <translation>Die Dateiendung dieser Datei ist unbekannt.  Bitte legen Sie ein Format für diese Datei an.</translation>
    </message>
    <message>
        <source>The file extension on this file is unknown.  Please create a format for this file.</source>
        <translation>Die Endung dieser Datei ist unbekannt.  Bitte legen Sie ein Format für diese Datei an.</translation>
    </message>
    <message>
        <source>A format cannot be named &quot;%1&quot;</source>
        <translation>Ein Format kann nicht „%1“ heißen</translation>
    </message>
    <message>
        <source>A format name cannot hold &quot;|&quot; or control characters</source>
        <translation>Ein Formatname darf kein „|“ und keine Steuerzeichen enthalten</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>Alle Dateien</translation>
    </message>
</context>
<context>
    <name>ListPopup</name>
    <message>
        <source>Sort by &amp;name</source>
        <translation>Nach &amp;Namen sortieren</translation>
    </message>
    <message>
        <source>Sort by &amp;folder</source>
        <translation>Nach &amp;Ordnern sortieren</translation>
    </message>
    <message>
        <source>S&amp;huffle</source>
        <translation>&amp;Mischen</translation>
    </message>
    <message>
        <source>Remove d&amp;uplicates</source>
        <translation>Doppelte &amp;entfernen</translation>
    </message>
    <message>
        <source>Select &amp;all</source>
        <translation>&amp;Alles auswählen</translation>
    </message>
    <message>
        <source>Remove m&amp;issing files</source>
        <translation>Fehlende Dateien ent&amp;fernen</translation>
    </message>
    <message>
        <source>&amp;Replace folder…</source>
        <translation>Ordner e&amp;rsetzen…</translation>
    </message>
    <message>
        <source>Find mi&amp;ssing files…</source>
        <translation>Fehlende Dateien s&amp;uchen…</translation>
    </message>
</context>
<context>
    <name>ListRepair</name>
    <message numerus="yes">
        <source>Changed the folder of %Ln entries;</source>
        <translation>
            <numerusform>Der Ordner von %Ln Eintrag wurde geändert;</numerusform>
            <numerusform>Der Ordner von %Ln Einträgen wurde geändert;</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln of them now exist.</source>
        <translation>
            <numerusform>%Ln davon ist jetzt vorhanden.</numerusform>
            <numerusform>%Ln davon sind jetzt vorhanden.</numerusform>
        </translation>
    </message>
    <message>
        <source>No file of the play list is missing.</source>
        <translation>Keine Datei der Wiedergabeliste fehlt.</translation>
    </message>
    <message numerus="yes">
        <source>Found %L1 of %Ln missing files</source>
        <translation>
            <numerusform>%L1 von %Ln fehlenden Datei gefunden</numerusform>
            <numerusform>%L1 von %Ln fehlenden Dateien gefunden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>; %Ln are still missing</source>
        <translation>
            <numerusform>; %Ln fehlt noch</numerusform>
            <numerusform>; %Ln fehlen noch</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, %Ln of them has several candidates</source>
        <translation>
            <numerusform>, %Ln davon hat mehrere Kandidaten</numerusform>
            <numerusform>, %Ln davon haben mehrere Kandidaten</numerusform>
        </translation>
    </message>
    <message>
        <source>Replace folder</source>
        <translation>Ordner ersetzen</translation>
    </message>
    <message>
        <source>Find missing files</source>
        <translation>Fehlende Dateien suchen</translation>
    </message>
    <message>
        <source>Looking for the missing files in the folder: %1 files seen</source>
        <translation>Fehlende Dateien werden im Ordner gesucht: %1 Dateien gesehen</translation>
    </message>
</context>
<context>
    <name>ListSummary</name>
    <message numerus="yes">
        <source>%1 files</source>
        <translation>
            <numerusform>%1 Datei</numerusform>
            <numerusform>%1 Dateien</numerusform>
        </translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
</context>
<context>
    <name>LoadProgress</name>
    <message>
        <source>Reading %1 of %2 bytes</source>
        <translation>%1 von %2 Bytes gelesen</translation>
    </message>
    <message>
        <source>Reading %1 bytes</source>
        <translation>%1 Bytes gelesen</translation>
    </message>
</context>
<context>
    <name>OpenDocument</name>
    <message>
        <source>The desktop could not open %1</source>
        <translation>Die Arbeitsumgebung konnte %1 nicht öffnen</translation>
    </message>
</context>
<context>
    <name>Pictures</name>
    <message>
        <source>the play-list builder</source>
        <translation>der Baukasten für Wiedergabelisten</translation>
    </message>
    <message>
        <source>by the Tallomir developers</source>
        <translation>von den Entwicklern von Tallomir</translation>
    </message>
    <message>
        <source>Click elsewhere to close</source>
        <translation>Woanders klicken zum Schließen</translation>
    </message>
    <message>
        <source>Modify Formats</source>
        <extracomment>Drawn upwards in a narrow banner, each word in a column of its own</extracomment>
        <translation>Formate ändern</translation>
    </message>
    <message>
        <source>Change Folder</source>
        <extracomment>Drawn upwards in a narrow banner, each word in a column of its own</extracomment>
        <translation>Ordner wechseln</translation>
    </message>
</context>
<context>
    <name>PlayListDocument</name>
    <message>
        <source>Open Play List</source>
        <translation>Wiedergabeliste öffnen</translation>
    </message>
    <message>
        <source>Save Play List</source>
        <translation>Wiedergabeliste speichern</translation>
    </message>
    <message>
        <source>%1%2 – %3</source>
        <translation>%1%2 – %3</translation>
    </message>
    <message>
        <source>Save changes to the play list?</source>
        <translation>Änderungen an der Wiedergabeliste speichern?</translation>
    </message>
    <message>
        <source>New play list</source>
        <translation>Neue Wiedergabeliste</translation>
    </message>
</context>
<context>
    <name>PlayListInput</name>
    <message>
        <source>The load was cancelled.</source>
        <translation>Das Laden wurde abgebrochen.</translation>
    </message>
</context>
<context>
    <name>PlayListModel</name>
    <message>
        <source>Filename</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Title: %1</source>
        <translation>Titel: %1</translation>
    </message>
    <message>
        <source>Artist: %1</source>
        <translation>Interpret: %1</translation>
    </message>
    <message>
        <source>Length: %1</source>
        <translation>Länge: %1</translation>
    </message>
    <message>
        <source>The file is missing.</source>
        <translation>Die Datei fehlt.</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Artist</source>
        <translation>Interpret</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Länge</translation>
    </message>
</context>
<context>
    <name>PlayListOperations</name>
    <message>
        <source>Remove missing files</source>
        <translation>Fehlende Dateien entfernen</translation>
    </message>
</context>
<context>
    <name>PlayListReader</name>
    <message>
        <source>The file format of this file does not match its extension.</source>
        <translation>Das Format dieser Datei passt nicht zu ihrer Endung.</translation>
    </message>
    <message>
        <source>File Number code (%n)</source>
        <translation>der Code Dateinummer (%n)</translation>
    </message>
    <message>
        <source>File Name code (%f)</source>
        <translation>der Code Dateiname (%f)</translation>
    </message>
    <message>
        <source>File Folder code (%d)</source>
        <translation>der Code Dateiordner (%d)</translation>
    </message>
    <message>
        <source>Relative File Name code (%r)</source>
        <translation>der Code Relativer Dateiname (%r)</translation>
    </message>
    <message>
        <source>File URI code (%u)</source>
        <translation>der Code Datei-URI (%u)</translation>
    </message>
    <message>
        <source>Full File Name code (%F)</source>
        <translation>der Code Vollständiger Dateiname (%F)</translation>
    </message>
    <message>
        <source>%1 is not allowed in %2 section</source>
        <extracomment>%1 names a code, %2 a section (Header, Footer)</extracomment>
        <translation>Im Abschnitt %2 ist %1 nicht erlaubt</translation>
    </message>
    <message>
        <source>Unrecognised code (%%1) in %2 section</source>
        <extracomment>%%1 is a percent sign followed by the code&apos;s letter, %2 a section (Header, Body, Footer)</extracomment>
        <translation>Unbekannter Code (%%1) im Abschnitt %2</translation>
    </message>
    <message>
        <source>Can not have %1 immediatley preceeding a (%2) code.  Sorry.</source>
        <extracomment>%1 names a code, %2 is the letter of the code after it</extracomment>
        <translation>Unmittelbar vor einem Code (%2) darf nicht %1 stehen.  Leider.</translation>
    </message>
    <message>
        <source>Could not open the play list &quot;%1&quot;.

%2</source>
        <translation>Die Wiedergabeliste „%1“ konnte nicht geöffnet werden.

%2</translation>
    </message>
    <message>
        <source>Header</source>
        <translation>Kopf</translation>
    </message>
    <message>
        <source>Footer</source>
        <translation>Fuß</translation>
    </message>
    <message>
        <source>Displayed Folder code (%D)</source>
        <translation>der Code Angezeigter Ordner (%D)</translation>
    </message>
    <message>
        <source>Total Number of Files code (%N)</source>
        <translation>der Code Gesamtzahl der Dateien (%N)</translation>
    </message>
    <message>
        <source>Body</source>
        <translation>Rumpf</translation>
    </message>
    <message>
        <source>Displayed Folder code (%D) is not allowed in Body section</source>
        <translation>Im Abschnitt Rumpf ist der Code Angezeigter Ordner (%D) nicht erlaubt</translation>
    </message>
    <message>
        <source>Total Number of Files code (%N) is not allowed in Body section</source>
        <translation>Im Abschnitt Rumpf ist der Code Gesamtzahl der Dateien (%N) nicht erlaubt</translation>
    </message>
    <message>
        <source>Can not have File Folder code (%d) immediatley preceeding a File Name (%f) code.  Use a Full File Name code (%F) instead.</source>
        <translation>Unmittelbar vor einem Code Dateiname (%f) darf kein Code Dateiordner (%d) stehen.  Verwenden Sie stattdessen einen Code Vollständiger Dateiname (%F).</translation>
    </message>
    <message>
        <source>Could not read the play list &quot;%1&quot;.

%2</source>
        <translation>Die Wiedergabeliste „%1“ konnte nicht gelesen werden.

%2</translation>
    </message>
    <message>
        <source>Line %1 of the play list &quot;%2&quot; is longer than 1 MiB: the load stops there.</source>
        <translation>Zeile %1 der Wiedergabeliste „%2“ ist länger als 1 MiB: Das Laden endet dort.</translation>
    </message>
    <message>
        <source>The play list &quot;%1&quot; ends before its footer: it may have been cut short.</source>
        <translation>Die Wiedergabeliste „%1“ endet vor ihrem Fuß: Sie wurde vielleicht abgeschnitten.</translation>
    </message>
    <message>
        <source>Title code (%t)</source>
        <translation>der Code Titel (%t)</translation>
    </message>
    <message>
        <source>Artist code (%a)</source>
        <translation>der Code Interpret (%a)</translation>
    </message>
    <message>
        <source>Album code (%b)</source>
        <translation>der Code Album (%b)</translation>
    </message>
    <message>
        <source>Length in Seconds code (%s)</source>
        <translation>der Code Länge in Sekunden (%s)</translation>
    </message>
    <message>
        <source>Length code (%S)</source>
        <translation>der Code Länge (%S)</translation>
    </message>
    <message>
        <source>Artist and Dash code (%A)</source>
        <translation>der Code Interpret und Strich (%A)</translation>
    </message>
    <message>
        <source>The play list &quot;%1&quot; is not complete: it may have been cut short.</source>
        <translation>Die Wiedergabeliste „%1“ ist nicht vollständig: Sie wurde vielleicht abgeschnitten.</translation>
    </message>
</context>
<context>
    <name>PlayListWriter</name>
    <message>
        <source>File Number Code (%n) not allowed in Header or Footer section</source>
        <translation>Code Dateinummer (%n) im Abschnitt Kopf oder Fuß nicht erlaubt</translation>
    </message>
    <message>
        <source>File Name Code (%f) not allowed in Header or Footer section</source>
        <translation>Code Dateiname (%f) im Abschnitt Kopf oder Fuß nicht erlaubt</translation>
    </message>
    <message>
        <source>File Folder Code (%d) not allowed in Header or Footer section</source>
        <translation>Code Dateiordner (%d) im Abschnitt Kopf oder Fuß nicht erlaubt</translation>
    </message>
    <message>
        <source>Full File Name Code (%F) not allowed in Header or Footer section</source>
        <translation>Code Vollständiger Dateiname (%F) im Abschnitt Kopf oder Fuß nicht erlaubt</translation>
    </message>
    <message>
        <source>Relative File Name code (%r) not allowed in Header or Footer section</source>
        <translation>Code Relativer Dateiname (%r) im Abschnitt Kopf oder Fuß nicht erlaubt</translation>
    </message>
    <message>
        <source>File URI code (%u) not allowed in Header or Footer section</source>
        <translation>Code Datei-URI (%u) im Abschnitt Kopf oder Fuß nicht erlaubt</translation>
    </message>
    <message>
        <source>Unrecognised code (%%1)</source>
        <extracomment>%%1 is a percent sign followed by the code&apos;s letter</extracomment>
        <translation>Unbekannter Code (%%1)</translation>
    </message>
    <message>
        <source>The play list could not be saved as %1.

%2</source>
        <translation>Die Wiedergabeliste konnte nicht als %1 gespeichert werden.

%2</translation>
    </message>
    <message>
        <source>The displayed folder &quot;%1&quot; holds a line break, which a play list cannot hold.</source>
        <translation>Der angezeigte Ordner „%1“ enthält einen Zeilenumbruch, den eine Wiedergabeliste nicht aufnehmen kann.</translation>
    </message>
    <message>
        <source>Entry %1, &quot;%2&quot;, holds a line break, which a play list cannot hold.</source>
        <translation>Eintrag %1, „%2“, enthält einen Zeilenumbruch, den eine Wiedergabeliste nicht aufnehmen kann.</translation>
    </message>
    <message>
        <source>The file is read-only.</source>
        <translation>Die Datei ist schreibgeschützt.</translation>
    </message>
    <message>
        <source>Title Code (%t) not allowed in Header or Footer section</source>
        <translation>Code Titel (%t) im Abschnitt Kopf oder Fuß nicht erlaubt</translation>
    </message>
    <message>
        <source>Artist Code (%a) not allowed in Header or Footer section</source>
        <translation>Code Interpret (%a) im Abschnitt Kopf oder Fuß nicht erlaubt</translation>
    </message>
    <message>
        <source>Album Code (%b) not allowed in Header or Footer section</source>
        <translation>Code Album (%b) im Abschnitt Kopf oder Fuß nicht erlaubt</translation>
    </message>
    <message>
        <source>Length in Seconds Code (%s) not allowed in Header or Footer section</source>
        <translation>Code Länge in Sekunden (%s) im Abschnitt Kopf oder Fuß nicht erlaubt</translation>
    </message>
    <message>
        <source>Length Code (%S) not allowed in Header or Footer section</source>
        <translation>Code Länge (%S) im Abschnitt Kopf oder Fuß nicht erlaubt</translation>
    </message>
    <message>
        <source>Entry %1, &quot;%2&quot;, holds a NUL character, which a play list cannot hold.</source>
        <translation>Eintrag %1, „%2“, enthält ein NUL-Zeichen, das eine Wiedergabeliste nicht enthalten kann.</translation>
    </message>
    <message>
        <source>Entry %1, &quot;%2&quot;, is named by bytes that are not UTF-8, which an XML play list cannot hold.</source>
        <translation>Eintrag %1, „%2“, ist mit Bytes benannt, die kein UTF-8 sind, was eine XML-Wiedergabeliste nicht enthalten kann.</translation>
    </message>
    <message>
        <source>The header would be a line longer than 1 MiB, which the play list&apos;s reader refuses.</source>
        <translation>Der Kopf wäre eine Zeile länger als 1 MiB, die das Lesen der Wiedergabeliste ablehnt.</translation>
    </message>
    <message>
        <source>The footer would be a line longer than 1 MiB, which the play list&apos;s reader refuses.</source>
        <translation>Der Fuß wäre eine Zeile länger als 1 MiB, die das Lesen der Wiedergabeliste ablehnt.</translation>
    </message>
    <message>
        <source>Entry %1, &quot;%2&quot;, would be a line longer than 1 MiB, which the play list&apos;s reader refuses.</source>
        <translation>Eintrag %1, „%2“, wäre eine Zeile länger als 1 MiB, die das Lesen der Wiedergabeliste ablehnt.</translation>
    </message>
    <message>
        <source>Artist and Dash Code (%A) not allowed in Header or Footer section</source>
        <translation>Code Interpret und Strich (%A) im Abschnitt Kopf oder Fuß nicht erlaubt</translation>
    </message>
    <message>
        <source>Entry %1, &quot;%2&quot;, holds a \, which this format reads as a folder separator.</source>
        <translation>Eintrag %1, „%2“, enthält ein \, das dieses Format als Ordnertrenner liest.</translation>
    </message>
</context>
<context>
    <name>ReplaceFolderDialog</name>
    <message>
        <source>&amp;Browse…</source>
        <translation>&amp;Durchsuchen…</translation>
    </message>
    <message>
        <source>Replace folder</source>
        <translation>Ordner ersetzen</translation>
    </message>
    <message>
        <source>&amp;Old folder:</source>
        <translation>&amp;Alter Ordner:</translation>
    </message>
    <message>
        <source>&amp;New folder:</source>
        <translation>&amp;Neuer Ordner:</translation>
    </message>
    <message>
        <source>New folder</source>
        <translation>Neuer Ordner</translation>
    </message>
</context>
<context>
    <name>SettingsForm</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>File Format Manager</source>
        <translation>Dateiformate verwalten</translation>
    </message>
    <message>
        <source>Available File Formats</source>
        <translation>Verfügbare Dateiformate</translation>
    </message>
    <message>
        <source>Format Name:</source>
        <translation>Formatname:</translation>
    </message>
    <message>
        <source>File type:</source>
        <translation>Dateityp:</translation>
    </message>
    <message>
        <source>Delete the selected format</source>
        <translation>Das gewählte Format löschen</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(keine)</translation>
    </message>
    <message>
        <source>none</source>
        <translation>aus</translation>
    </message>
    <message>
        <source>Blanks are no name.</source>
        <translation>Leer ist kein Name.</translation>
    </message>
    <message>
        <source>This name is reserved.</source>
        <translation>Dieser Name ist reserviert.</translation>
    </message>
    <message>
        <source>No | or control characters.</source>
        <translation>Ohne | und Steuerzeichen.</translation>
    </message>
    <message>
        <source>Header</source>
        <translation>Kopf</translation>
    </message>
    <message>
        <source>Body</source>
        <translation>Rumpf</translation>
    </message>
    <message>
        <source>Footer</source>
        <translation>Fuß</translation>
    </message>
    <message>
        <source>&amp;Start from</source>
        <translation>&amp;Vorlage</translation>
    </message>
    <message>
        <source>&amp;Escaping</source>
        <translation>&amp;Kodierung</translation>
    </message>
    <message>
        <source>Se&amp;parator</source>
        <translation>&amp;Trenner</translation>
    </message>
    <message>
        <source>C&amp;omments</source>
        <translation>Ko&amp;mmentare</translation>
    </message>
    <message>
        <source>A format needs a name.</source>
        <translation>Ein Name fehlt.</translation>
    </message>
    <message>
        <source>Template</source>
        <translation>Vorlage</translation>
    </message>
    <message>
        <source>&amp;Read as</source>
        <translation>&amp;Lesen als</translation>
    </message>
</context>
<context>
    <name>SettingsStore</name>
    <message>
        <source>Uninstall</source>
        <translation>Deinstallieren</translation>
    </message>
    <message>
        <source>it is not a file</source>
        <translation>es ist keine Datei</translation>
    </message>
    <message>
        <source>the folder %1 could not be created (%2)</source>
        <translation>der Ordner %1 konnte nicht angelegt werden (%2)</translation>
    </message>
    <message>
        <source>another program created it during this change, so nothing was changed; try again</source>
        <translation>ein anderes Programm hat sie während dieser Änderung angelegt, daher wurde nichts geändert; bitte erneut versuchen</translation>
    </message>
    <message>
        <source>The settings file %1 is damaged (%2) and could not be moved aside: %3</source>
        <translation>Die Einstellungsdatei %1 ist beschädigt (%2) und konnte nicht beiseitegelegt werden: %3</translation>
    </message>
    <message>
        <source>The settings file %1 could not be read: %2.

It was moved to %3, and Tallomir starts with empty settings.</source>
        <translation>Die Einstellungsdatei %1 konnte nicht gelesen werden: %2.

Sie wurde nach %3 verschoben, und Tallomir beginnt mit leeren Einstellungen.</translation>
    </message>
    <message>
        <source>The settings file %1 could not be read: %2</source>
        <translation>Die Einstellungsdatei %1 konnte nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The settings file %1 could not be written: %2</source>
        <translation>Die Einstellungsdatei %1 konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>There is no setting %1 in section %2</source>
        <translation>Es gibt keine Einstellung %1 im Abschnitt %2</translation>
    </message>
    <message>
        <source>There is no settings section %1</source>
        <translation>Es gibt keinen Einstellungsabschnitt %1</translation>
    </message>
    <message>
        <source>Registry entries sucessfully removed</source>
        <translation>Die Einstellungen wurden entfernt</translation>
    </message>
    <message>
        <source>Could not remove Initialisation settings from registry.<byte value="xd"/>
This could be because they have already been removed.</source>
        <translation>Die Einstellungen konnten nicht entfernt werden.<byte value="xd"/>
Vielleicht wurden sie schon entfernt.</translation>
    </message>
    <message>
        <source>The settings file %1 could not be removed: %2</source>
        <translation>Die Einstellungsdatei %1 konnte nicht entfernt werden: %2</translation>
    </message>
    <message>
        <source>There are no settings to remove at %1</source>
        <translation>Unter %1 gibt es keine Einstellungen zu entfernen</translation>
    </message>
    <message>
        <source>its settings table is of another shape</source>
        <translation>ihre Einstellungstabelle hat eine andere Form</translation>
    </message>
</context>
<context>
    <name>StatusLine</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>TallomirApplication</name>
    <message>
        <source>Error %1: %2</source>
        <translation>Fehler %1: %2</translation>
    </message>
    <message>
        <source>An unexpected error occurred.</source>
        <translation>Ein unerwarteter Fehler ist aufgetreten.</translation>
    </message>
</context>
<context>
    <name>TopLine</name>
    <message>
        <source>Files with</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>extensions</source>
        <translation>(Endungen)</translation>
    </message>
    <message>
        <source>Files to put in play list</source>
        <translation>Dateien für die Liste</translation>
    </message>
</context>
<context>
    <name>ViewModeMenu</name>
    <message>
        <source>Lar&amp;ge Icons</source>
        <translation>&amp;Große Symbole</translation>
    </message>
    <message>
        <source>S&amp;mall Icons</source>
        <translation>&amp;Kleine Symbole</translation>
    </message>
    <message>
        <source>&amp;List</source>
        <translation>&amp;Liste</translation>
    </message>
    <message>
        <source>&amp;Details</source>
        <translation>&amp;Details</translation>
    </message>
</context>
<context>
    <name>WindowKeys</name>
    <message>
        <source>%1; %2 saves it to its own file</source>
        <translation>%1; %2 speichert sie in ihre eigene Datei</translation>
    </message>
    <message>
        <source>Files in the folder</source>
        <translation>Dateien im Ordner</translation>
    </message>
    <message>
        <source>Play list</source>
        <translation>Wiedergabeliste</translation>
    </message>
    <message>
        <source>Extensions of the files listed</source>
        <translation>Erweiterungen der aufgelisteten Dateien</translation>
    </message>
</context>
<context>
    <name>WindowReporter</name>
    <message>
        <source>No text editor could be started to show %1.</source>
        <translation>Kein Texteditor konnte gestartet werden, um %1 zu zeigen.</translation>
    </message>
</context>
</TS>
