<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>AboutForm</name>
    <message>
        <source>About Tallomir</source>
        <translation>À propos de Tallomir</translation>
    </message>
    <message>
        <source>No program could open %1.</source>
        <translation>Aucun programme n’a pu ouvrir %1.</translation>
    </message>
    <message>
        <source>Write a mail to %1</source>
        <translation>Écrire un courriel à %1</translation>
    </message>
    <message>
        <source>Open the web page %1</source>
        <translation>Ouvrir la page web %1</translation>
    </message>
</context>
<context>
    <name>BackgroundTagger</name>
    <message>
        <source>Reading tags: %1 of %2</source>
        <translation>Lecture des étiquettes : %1 sur %2</translation>
    </message>
</context>
<context>
    <name>ButtonColumn</name>
    <message>
        <source>Open a play list</source>
        <translation>Ouvrir une liste de lecture</translation>
    </message>
    <message>
        <source>Save the play list</source>
        <translation>Enregistrer la liste de lecture</translation>
    </message>
    <message>
        <source>Remove the selected entries</source>
        <translation>Retirer les entrées choisies</translation>
    </message>
    <message>
        <source>Move the entry up</source>
        <translation>Monter l’entrée</translation>
    </message>
    <message>
        <source>Move the entry down</source>
        <translation>Descendre l’entrée</translation>
    </message>
    <message>
        <source>Choose the folder</source>
        <translation>Choisir le dossier</translation>
    </message>
    <message>
        <source>Manage the formats</source>
        <translation>Gérer les formats</translation>
    </message>
    <message>
        <source>Open play list</source>
        <translation>Ouvrir la liste de lecture</translation>
    </message>
    <message>
        <source>Save play list</source>
        <translation>Enregistrer la liste de lecture</translation>
    </message>
    <message>
        <source>Remove selected entries</source>
        <translation>Supprimer les entrées sélectionnées</translation>
    </message>
    <message>
        <source>Move entry up</source>
        <translation>Monter l’entrée</translation>
    </message>
    <message>
        <source>Move entry down</source>
        <translation>Descendre l’entrée</translation>
    </message>
    <message>
        <source>Choose folder</source>
        <translation>Choisir le dossier</translation>
    </message>
    <message>
        <source>Manage formats</source>
        <translation>Gérer les formats</translation>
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
        <translation>%D - Dossier affiché        %N - Nombre de fichiers     %n - Numéro du fichier      %f - Nom du fichier         %d - Dossier du fichier     %F - Nom complet du fichier (dossier et nom)            %% - Signe pour cent</translation>
    </message>
    <message>
        <source>%r - Path relative to list</source>
        <extracomment>One line of at most 27 characters each</extracomment>
        <translation>%r - Relatif à la liste</translation>
    </message>
    <message>
        <source>%u - Full name as file URI</source>
        <extracomment>One line of at most 27 characters each</extracomment>
        <translation>%u - Nom complet en URI</translation>
    </message>
    <message>
        <source>Codes</source>
        <translation>Codes</translation>
    </message>
    <message>
        <source>%t - Title (or file name)</source>
        <extracomment>One line of at most 27 characters each</extracomment>
        <translation>%t - Titre (ou nom fichier)</translation>
    </message>
    <message>
        <source>%a - Artist</source>
        <extracomment>One line of at most 27 characters each</extracomment>
        <translation>%a - Artiste</translation>
    </message>
    <message>
        <source>%b - Album</source>
        <extracomment>One line of at most 27 characters each</extracomment>
        <translation>%b - Album</translation>
    </message>
    <message>
        <source>%s - Length in seconds</source>
        <extracomment>One line of at most 27 characters each</extracomment>
        <translation>%s - Durée en secondes</translation>
    </message>
    <message>
        <source>%S - Length as m:ss</source>
        <extracomment>One line of at most 27 characters each</extracomment>
        <translation>%S - Durée en m:ss</translation>
    </message>
    <message>
        <source>%A - Artist and &quot; - &quot; (none without an artist)</source>
        <extracomment>Wrapped at 27 characters a line, its later lines indented by five blanks</extracomment>
        <translation>%A - Artiste et &quot; - &quot; (rien sans artiste)</translation>
    </message>
</context>
<context>
    <name>DialogFilter</name>
    <message>
        <source>All Files (*)</source>
        <translation>Tous les fichiers (*)</translation>
    </message>
</context>
<context>
    <name>FileKind</name>
    <message>
        <source>It is a folder, not a file.</source>
        <translation>C’est un dossier, pas un fichier.</translation>
    </message>
    <message>
        <source>It is a named pipe, not a file.</source>
        <translation>C’est un tube nommé, pas un fichier.</translation>
    </message>
    <message>
        <source>It is a socket, not a file.</source>
        <translation>C’est un socket, pas un fichier.</translation>
    </message>
    <message>
        <source>It is a device, not a file.</source>
        <translation>C’est un périphérique, pas un fichier.</translation>
    </message>
    <message>
        <source>It is not a regular file.</source>
        <translation>Ce n’est pas un fichier ordinaire.</translation>
    </message>
</context>
<context>
    <name>FileListModel</name>
    <message>
        <source>Filename</source>
        <translation>Nom de fichier</translation>
    </message>
</context>
<context>
    <name>FolderDropProgress</name>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Adding the files of the folder: %1 found</source>
        <translation>Ajout des fichiers du dossier : %1 trouvés</translation>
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
        <translation>Retour</translation>
    </message>
    <message>
        <source>Choose new folder</source>
        <translation>Choisir un nouveau dossier</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Dossiers</translation>
    </message>
</context>
<context>
    <name>FolderTreeModel</name>
    <message>
        <source>Folder</source>
        <translation>Dossier</translation>
    </message>
</context>
<context>
    <name>FormatCatalogue</name>
    <message>
        <source>The file extension for this file is unknown.  Please create a format for this file.</source>
        <translation>L’extension de ce fichier est inconnue.  Veuillez créer un format pour ce fichier.</translation>
    </message>
    <message>
        <source>The file extension on this file is unknown.  Please create a format for this file.</source>
        <translation>L’extension de ce fichier n’est pas connue.  Veuillez créer un format pour ce fichier.</translation>
    </message>
    <message>
        <source>A format cannot be named &quot;%1&quot;</source>
        <translation>Un format ne peut pas s’appeler « %1 »</translation>
    </message>
    <message>
        <source>A format name cannot hold &quot;|&quot; or control characters</source>
        <translation>Un nom de format ne peut contenir ni « | » ni caractères de contrôle</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>Tous les fichiers</translation>
    </message>
</context>
<context>
    <name>ListPopup</name>
    <message>
        <source>Sort by &amp;name</source>
        <translation>Trier par &amp;nom</translation>
    </message>
    <message>
        <source>Sort by &amp;folder</source>
        <translation>Trier par &amp;dossier</translation>
    </message>
    <message>
        <source>S&amp;huffle</source>
        <translation>Mélan&amp;ger</translation>
    </message>
    <message>
        <source>Remove d&amp;uplicates</source>
        <translation>Supprimer les d&amp;oublons</translation>
    </message>
    <message>
        <source>Select &amp;all</source>
        <translation>&amp;Tout sélectionner</translation>
    </message>
    <message>
        <source>Remove m&amp;issing files</source>
        <translation>Supprimer les fichiers &amp;manquants</translation>
    </message>
    <message>
        <source>&amp;Replace folder…</source>
        <translation>&amp;Remplacer le dossier…</translation>
    </message>
    <message>
        <source>Find mi&amp;ssing files…</source>
        <translation>Re&amp;chercher les fichiers manquants…</translation>
    </message>
</context>
<context>
    <name>ListRepair</name>
    <message numerus="yes">
        <source>Changed the folder of %Ln entries;</source>
        <translation>
            <numerusform>Dossier changé pour %Ln entrée ;</numerusform>
            <numerusform>Dossier changé pour %Ln entrées ;</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln of them now exist.</source>
        <translation>
            <numerusform>%Ln d’entre elles existe maintenant.</numerusform>
            <numerusform>%Ln d’entre elles existent maintenant.</numerusform>
        </translation>
    </message>
    <message>
        <source>No file of the play list is missing.</source>
        <translation>Aucun fichier de la liste de lecture ne manque.</translation>
    </message>
    <message numerus="yes">
        <source>Found %L1 of %Ln missing files</source>
        <translation>
            <numerusform>%L1 trouvé(s) sur %Ln fichier manquant</numerusform>
            <numerusform>%L1 trouvé(s) sur %Ln fichiers manquants</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>; %Ln are still missing</source>
        <translation>
            <numerusform> ; %Ln manque encore</numerusform>
            <numerusform> ; %Ln manquent encore</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, %Ln of them has several candidates</source>
        <translation>
            <numerusform>, dont %Ln a plusieurs candidats</numerusform>
            <numerusform>, dont %Ln ont plusieurs candidats</numerusform>
        </translation>
    </message>
    <message>
        <source>Replace folder</source>
        <translation>Remplacer le dossier</translation>
    </message>
    <message>
        <source>Find missing files</source>
        <translation>Rechercher les fichiers manquants</translation>
    </message>
    <message>
        <source>Looking for the missing files in the folder: %1 files seen</source>
        <translation>Recherche des fichiers manquants dans le dossier : %1 fichiers vus</translation>
    </message>
</context>
<context>
    <name>ListSummary</name>
    <message numerus="yes">
        <source>%1 files</source>
        <translation>
            <numerusform>%1 fichier</numerusform>
            <numerusform>%1 fichiers</numerusform>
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
        <translation>Lecture : %1 octets sur %2</translation>
    </message>
    <message>
        <source>Reading %1 bytes</source>
        <translation>Lecture : %1 octets</translation>
    </message>
</context>
<context>
    <name>OpenDocument</name>
    <message>
        <source>The desktop could not open %1</source>
        <translation>Le bureau n’a pas pu ouvrir %1</translation>
    </message>
</context>
<context>
    <name>Pictures</name>
    <message>
        <source>the play-list builder</source>
        <translation>l’atelier des listes de lecture</translation>
    </message>
    <message>
        <source>by the Tallomir developers</source>
        <translation>par les développeurs de Tallomir</translation>
    </message>
    <message>
        <source>Click elsewhere to close</source>
        <translation>Cliquer ailleurs pour fermer</translation>
    </message>
    <message>
        <source>Modify Formats</source>
        <extracomment>Drawn upwards in a narrow banner, each word in a column of its own</extracomment>
        <translation>Modifier formats</translation>
    </message>
    <message>
        <source>Change Folder</source>
        <extracomment>Drawn upwards in a narrow banner, each word in a column of its own</extracomment>
        <translation>Changer dossier</translation>
    </message>
</context>
<context>
    <name>PlayListDocument</name>
    <message>
        <source>Open Play List</source>
        <translation>Ouvrir une liste de lecture</translation>
    </message>
    <message>
        <source>Save Play List</source>
        <translation>Enregistrer la liste de lecture</translation>
    </message>
    <message>
        <source>%1%2 – %3</source>
        <translation>%1%2 – %3</translation>
    </message>
    <message>
        <source>Save changes to the play list?</source>
        <translation>Enregistrer les modifications de la liste de lecture ?</translation>
    </message>
    <message>
        <source>New play list</source>
        <translation>Nouvelle liste de lecture</translation>
    </message>
</context>
<context>
    <name>PlayListInput</name>
    <message>
        <source>The load was cancelled.</source>
        <translation>Le chargement a été annulé.</translation>
    </message>
</context>
<context>
    <name>PlayListModel</name>
    <message>
        <source>Filename</source>
        <translation>Nom de fichier</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Dossier</translation>
    </message>
    <message>
        <source>Title: %1</source>
        <translation>Titre : %1</translation>
    </message>
    <message>
        <source>Artist: %1</source>
        <translation>Artiste : %1</translation>
    </message>
    <message>
        <source>Length: %1</source>
        <translation>Durée : %1</translation>
    </message>
    <message>
        <source>The file is missing.</source>
        <translation>Le fichier est manquant.</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>Artist</source>
        <translation>Artiste</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Durée</translation>
    </message>
</context>
<context>
    <name>PlayListOperations</name>
    <message>
        <source>Remove missing files</source>
        <translation>Supprimer les fichiers manquants</translation>
    </message>
</context>
<context>
    <name>PlayListReader</name>
    <message>
        <source>The file format of this file does not match its extension.</source>
        <translation>Le format de ce fichier ne correspond pas à son extension.</translation>
    </message>
    <message>
        <source>File Number code (%n)</source>
        <translation>le code Numéro de fichier (%n)</translation>
    </message>
    <message>
        <source>File Name code (%f)</source>
        <translation>le code Nom de fichier (%f)</translation>
    </message>
    <message>
        <source>File Folder code (%d)</source>
        <translation>le code Dossier du fichier (%d)</translation>
    </message>
    <message>
        <source>Relative File Name code (%r)</source>
        <translation>le code Nom de fichier relatif (%r)</translation>
    </message>
    <message>
        <source>File URI code (%u)</source>
        <translation>le code URI du fichier (%u)</translation>
    </message>
    <message>
        <source>Full File Name code (%F)</source>
        <translation>le code Nom de fichier complet (%F)</translation>
    </message>
    <message>
        <source>%1 is not allowed in %2 section</source>
        <extracomment>%1 names a code, %2 a section (Header, Footer)</extracomment>
        <translation>Dans la section %2, %1 n’est pas permis</translation>
    </message>
    <message>
        <source>Unrecognised code (%%1) in %2 section</source>
        <extracomment>%%1 is a percent sign followed by the code&apos;s letter, %2 a section (Header, Body, Footer)</extracomment>
        <translation>Code inconnu (%%1) dans la section %2</translation>
    </message>
    <message>
        <source>Can not have %1 immediatley preceeding a (%2) code.  Sorry.</source>
        <extracomment>%1 names a code, %2 is the letter of the code after it</extracomment>
        <translation>Il ne peut pas y avoir %1 juste avant un code (%2).  Désolé.</translation>
    </message>
    <message>
        <source>Could not open the play list &quot;%1&quot;.

%2</source>
        <translation>La liste de lecture « %1 » n’a pas pu être ouverte.

%2</translation>
    </message>
    <message>
        <source>Header</source>
        <translation>En-tête</translation>
    </message>
    <message>
        <source>Footer</source>
        <translation>Pied</translation>
    </message>
    <message>
        <source>Displayed Folder code (%D)</source>
        <translation>le code Dossier affiché (%D)</translation>
    </message>
    <message>
        <source>Total Number of Files code (%N)</source>
        <translation>le code Nombre total de fichiers (%N)</translation>
    </message>
    <message>
        <source>Body</source>
        <translation>Corps</translation>
    </message>
    <message>
        <source>Displayed Folder code (%D) is not allowed in Body section</source>
        <translation>Dans la section Corps, le code Dossier affiché (%D) n’est pas permis</translation>
    </message>
    <message>
        <source>Total Number of Files code (%N) is not allowed in Body section</source>
        <translation>Dans la section Corps, le code Nombre total de fichiers (%N) n’est pas permis</translation>
    </message>
    <message>
        <source>Can not have File Folder code (%d) immediatley preceeding a File Name (%f) code.  Use a Full File Name code (%F) instead.</source>
        <translation>Il ne peut pas y avoir de code Dossier du fichier (%d) juste avant un code Nom de fichier (%f).  Utilisez plutôt un code Nom de fichier complet (%F).</translation>
    </message>
    <message>
        <source>Could not read the play list &quot;%1&quot;.

%2</source>
        <translation>La liste de lecture « %1 » n’a pas pu être lue.

%2</translation>
    </message>
    <message>
        <source>Line %1 of the play list &quot;%2&quot; is longer than 1 MiB: the load stops there.</source>
        <translation>La ligne %1 de la liste de lecture « %2 » dépasse 1 Mio : le chargement s’arrête là.</translation>
    </message>
    <message>
        <source>The play list &quot;%1&quot; ends before its footer: it may have been cut short.</source>
        <translation>La liste de lecture « %1 » se termine avant son pied : elle a peut-être été tronquée.</translation>
    </message>
    <message>
        <source>Title code (%t)</source>
        <translation>le code Titre (%t)</translation>
    </message>
    <message>
        <source>Artist code (%a)</source>
        <translation>le code Artiste (%a)</translation>
    </message>
    <message>
        <source>Album code (%b)</source>
        <translation>le code Album (%b)</translation>
    </message>
    <message>
        <source>Length in Seconds code (%s)</source>
        <translation>le code Durée en secondes (%s)</translation>
    </message>
    <message>
        <source>Length code (%S)</source>
        <translation>le code Durée (%S)</translation>
    </message>
    <message>
        <source>Artist and Dash code (%A)</source>
        <translation>le code Artiste et tiret (%A)</translation>
    </message>
    <message>
        <source>The play list &quot;%1&quot; is not complete: it may have been cut short.</source>
        <translation>La liste de lecture « %1 » n’est pas complète : elle a peut-être été tronquée.</translation>
    </message>
</context>
<context>
    <name>PlayListWriter</name>
    <message>
        <source>File Number Code (%n) not allowed in Header or Footer section</source>
        <translation>Code Numéro de fichier (%n) non permis dans la section En-tête ou Pied</translation>
    </message>
    <message>
        <source>File Name Code (%f) not allowed in Header or Footer section</source>
        <translation>Code Nom de fichier (%f) non permis dans la section En-tête ou Pied</translation>
    </message>
    <message>
        <source>File Folder Code (%d) not allowed in Header or Footer section</source>
        <translation>Code Dossier du fichier (%d) non permis dans la section En-tête ou Pied</translation>
    </message>
    <message>
        <source>Full File Name Code (%F) not allowed in Header or Footer section</source>
        <translation>Code Nom de fichier complet (%F) non permis dans la section En-tête ou Pied</translation>
    </message>
    <message>
        <source>Relative File Name code (%r) not allowed in Header or Footer section</source>
        <translation>Code Nom de fichier relatif (%r) non permis dans la section En-tête ou Pied</translation>
    </message>
    <message>
        <source>File URI code (%u) not allowed in Header or Footer section</source>
        <translation>Code URI du fichier (%u) non permis dans la section En-tête ou Pied</translation>
    </message>
    <message>
        <source>Unrecognised code (%%1)</source>
        <extracomment>%%1 is a percent sign followed by the code&apos;s letter</extracomment>
        <translation>Code inconnu (%%1)</translation>
    </message>
    <message>
        <source>The play list could not be saved as %1.

%2</source>
        <translation>La liste de lecture n’a pas pu être enregistrée sous %1.

%2</translation>
    </message>
    <message>
        <source>The displayed folder &quot;%1&quot; holds a line break, which a play list cannot hold.</source>
        <translation>Le dossier affiché « %1 » contient un saut de ligne, qu’une liste de lecture ne peut pas contenir.</translation>
    </message>
    <message>
        <source>Entry %1, &quot;%2&quot;, holds a line break, which a play list cannot hold.</source>
        <translation>L’entrée %1, « %2 », contient un saut de ligne, qu’une liste de lecture ne peut pas contenir.</translation>
    </message>
    <message>
        <source>The file is read-only.</source>
        <translation>Le fichier est en lecture seule.</translation>
    </message>
    <message>
        <source>Title Code (%t) not allowed in Header or Footer section</source>
        <translation>Code Titre (%t) non permis dans la section En-tête ou Pied</translation>
    </message>
    <message>
        <source>Artist Code (%a) not allowed in Header or Footer section</source>
        <translation>Code Artiste (%a) non permis dans la section En-tête ou Pied</translation>
    </message>
    <message>
        <source>Album Code (%b) not allowed in Header or Footer section</source>
        <translation>Code Album (%b) non permis dans la section En-tête ou Pied</translation>
    </message>
    <message>
        <source>Length in Seconds Code (%s) not allowed in Header or Footer section</source>
        <translation>Code Durée en secondes (%s) non permis dans la section En-tête ou Pied</translation>
    </message>
    <message>
        <source>Length Code (%S) not allowed in Header or Footer section</source>
        <translation>Code Durée (%S) non permis dans la section En-tête ou Pied</translation>
    </message>
    <message>
        <source>Entry %1, &quot;%2&quot;, holds a NUL character, which a play list cannot hold.</source>
        <translation>L’entrée %1, « %2 », contient un caractère NUL, qu’une liste de lecture ne peut pas contenir.</translation>
    </message>
    <message>
        <source>Entry %1, &quot;%2&quot;, is named by bytes that are not UTF-8, which an XML play list cannot hold.</source>
        <translation>L’entrée %1, « %2 », est nommée par des octets qui ne sont pas de l’UTF-8, qu’une liste de lecture XML ne peut pas contenir.</translation>
    </message>
    <message>
        <source>The header would be a line longer than 1 MiB, which the play list&apos;s reader refuses.</source>
        <translation>L’en-tête serait une ligne de plus de 1 Mio, que la lecture de la liste refuse.</translation>
    </message>
    <message>
        <source>The footer would be a line longer than 1 MiB, which the play list&apos;s reader refuses.</source>
        <translation>Le pied serait une ligne de plus de 1 Mio, que la lecture de la liste refuse.</translation>
    </message>
    <message>
        <source>Entry %1, &quot;%2&quot;, would be a line longer than 1 MiB, which the play list&apos;s reader refuses.</source>
        <translation>L’entrée %1, « %2 », serait une ligne de plus de 1 Mio, que la lecture de la liste refuse.</translation>
    </message>
    <message>
        <source>Artist and Dash Code (%A) not allowed in Header or Footer section</source>
        <translation>Code Artiste et tiret (%A) non permis dans la section En-tête ou Pied</translation>
    </message>
    <message>
        <source>Entry %1, &quot;%2&quot;, holds a \, which this format reads as a folder separator.</source>
        <translation>L’entrée %1, « %2 », contient un \, que ce format lit comme séparateur de dossiers.</translation>
    </message>
</context>
<context>
    <name>ReplaceFolderDialog</name>
    <message>
        <source>&amp;Browse…</source>
        <translation>&amp;Parcourir…</translation>
    </message>
    <message>
        <source>Replace folder</source>
        <translation>Remplacer le dossier</translation>
    </message>
    <message>
        <source>&amp;Old folder:</source>
        <translation>&amp;Ancien dossier :</translation>
    </message>
    <message>
        <source>&amp;New folder:</source>
        <translation>&amp;Nouveau dossier :</translation>
    </message>
    <message>
        <source>New folder</source>
        <translation>Nouveau dossier</translation>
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
        <translation>Gestion des formats de fichier</translation>
    </message>
    <message>
        <source>Available File Formats</source>
        <translation>Formats disponibles</translation>
    </message>
    <message>
        <source>Format Name:</source>
        <translation>Nom du format :</translation>
    </message>
    <message>
        <source>File type:</source>
        <translation>Type :</translation>
    </message>
    <message>
        <source>Delete the selected format</source>
        <translation>Supprimer le format choisi</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(aucun)</translation>
    </message>
    <message>
        <source>none</source>
        <translation>non</translation>
    </message>
    <message>
        <source>Blanks are no name.</source>
        <translation>Des blancs, pas un nom.</translation>
    </message>
    <message>
        <source>This name is reserved.</source>
        <translation>Ce nom est réservé.</translation>
    </message>
    <message>
        <source>No | or control characters.</source>
        <translation>Ni | ni codes de contrôle.</translation>
    </message>
    <message>
        <source>Header</source>
        <translation>En-tête</translation>
    </message>
    <message>
        <source>Body</source>
        <translation>Corps</translation>
    </message>
    <message>
        <source>Footer</source>
        <translation>Pied</translation>
    </message>
    <message>
        <source>&amp;Start from</source>
        <translation>&amp;Partir de</translation>
    </message>
    <message>
        <source>&amp;Escaping</source>
        <translation>&amp;Codage</translation>
    </message>
    <message>
        <source>Se&amp;parator</source>
        <translation>&amp;Barre</translation>
    </message>
    <message>
        <source>C&amp;omments</source>
        <translation>C&amp;ommentaires</translation>
    </message>
    <message>
        <source>A format needs a name.</source>
        <translation>Il faut un nom.</translation>
    </message>
    <message>
        <source>Template</source>
        <translation>Modèle</translation>
    </message>
    <message>
        <source>&amp;Read as</source>
        <translation>&amp;Lire comme</translation>
    </message>
</context>
<context>
    <name>SettingsStore</name>
    <message>
        <source>Uninstall</source>
        <translation>Désinstaller</translation>
    </message>
    <message>
        <source>it is not a file</source>
        <translation>ce n’est pas un fichier</translation>
    </message>
    <message>
        <source>the folder %1 could not be created (%2)</source>
        <translation>le dossier %1 n’a pas pu être créé (%2)</translation>
    </message>
    <message>
        <source>another program created it during this change, so nothing was changed; try again</source>
        <translation>un autre programme l’a créé pendant cette modification, rien n’a donc été modifié ; réessayez</translation>
    </message>
    <message>
        <source>The settings file %1 is damaged (%2) and could not be moved aside: %3</source>
        <translation>Le fichier de réglages %1 est endommagé (%2) et n’a pas pu être mis de côté : %3</translation>
    </message>
    <message>
        <source>The settings file %1 could not be read: %2.

It was moved to %3, and Tallomir starts with empty settings.</source>
        <translation>Le fichier de réglages %1 n’a pas pu être lu : %2.

Il a été déplacé vers %3, et Tallomir démarre avec des réglages vides.</translation>
    </message>
    <message>
        <source>The settings file %1 could not be read: %2</source>
        <translation>Le fichier de réglages %1 n’a pas pu être lu : %2</translation>
    </message>
    <message>
        <source>The settings file %1 could not be written: %2</source>
        <translation>Le fichier de réglages %1 n’a pas pu être écrit : %2</translation>
    </message>
    <message>
        <source>There is no setting %1 in section %2</source>
        <translation>Il n’y a pas de réglage %1 dans la section %2</translation>
    </message>
    <message>
        <source>There is no settings section %1</source>
        <translation>Il n’y a pas de section de réglages %1</translation>
    </message>
    <message>
        <source>Registry entries sucessfully removed</source>
        <translation>Les réglages ont été supprimés</translation>
    </message>
    <message>
        <source>Could not remove Initialisation settings from registry.<byte value="xd"/>
This could be because they have already been removed.</source>
        <translation>Les réglages n’ont pas pu être supprimés.<byte value="xd"/>
Ils ont peut-être déjà été supprimés.</translation>
    </message>
    <message>
        <source>The settings file %1 could not be removed: %2</source>
        <translation>Le fichier de réglages %1 n’a pas pu être supprimé : %2</translation>
    </message>
    <message>
        <source>There are no settings to remove at %1</source>
        <translation>Il n’y a pas de réglages à supprimer dans %1</translation>
    </message>
    <message>
        <source>its settings table is of another shape</source>
        <translation>sa table de réglages a une autre forme</translation>
    </message>
</context>
<context>
    <name>StatusLine</name>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>TallomirApplication</name>
    <message>
        <source>Error %1: %2</source>
        <translation>Erreur %1 : %2</translation>
    </message>
    <message>
        <source>An unexpected error occurred.</source>
        <translation>Une erreur inattendue s’est produite.</translation>
    </message>
</context>
<context>
    <name>TopLine</name>
    <message>
        <source>Files with</source>
        <translation>Fichiers</translation>
    </message>
    <message>
        <source>extensions</source>
        <translation>(extensions)</translation>
    </message>
    <message>
        <source>Files to put in play list</source>
        <translation>Fichiers pour la liste</translation>
    </message>
</context>
<context>
    <name>ViewModeMenu</name>
    <message>
        <source>Lar&amp;ge Icons</source>
        <translation>&amp;Grandes icônes</translation>
    </message>
    <message>
        <source>S&amp;mall Icons</source>
        <translation>&amp;Petites icônes</translation>
    </message>
    <message>
        <source>&amp;List</source>
        <translation>&amp;Liste</translation>
    </message>
    <message>
        <source>&amp;Details</source>
        <translation>&amp;Détails</translation>
    </message>
</context>
<context>
    <name>WindowKeys</name>
    <message>
        <source>%1; %2 saves it to its own file</source>
        <translation>%1 ; %2 l’enregistre dans son propre fichier</translation>
    </message>
    <message>
        <source>Files in the folder</source>
        <translation>Fichiers du dossier</translation>
    </message>
    <message>
        <source>Play list</source>
        <translation>Liste de lecture</translation>
    </message>
    <message>
        <source>Extensions of the files listed</source>
        <translation>Extensions des fichiers listés</translation>
    </message>
</context>
<context>
    <name>WindowReporter</name>
    <message>
        <source>No text editor could be started to show %1.</source>
        <translation>Aucun éditeur de texte n’a pu être lancé pour afficher %1.</translation>
    </message>
</context>
</TS>
