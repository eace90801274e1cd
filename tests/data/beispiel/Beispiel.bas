' Beispielprojekt: Hauptprogramm
' Die Zellen folgen nach den Deklarationen
Dim Takt As Integer
Takt = 0
 
Dim F(7) As Integer
Const _parameterzahl =5
 
$include"F_AUSGANG.bas"
$include"F_EINGANG.bas"
$include"F_NICHT.bas"
$include"F_ODER.bas"
$include"F_TIMER.bas"
$include"F_UND.bas"
 
 
'Die Parameter Werden in Folgender Reihenfolge als Integer übergeben:
'Komponentenname ohne Vorgestelltes ID, Index, Parameternummer, Eingang1, Eingang2, Eingang...
 

'Tor
'Torsteuerung mit Lichtschranke
'Tor.QZ1
Call F_EINGANG(1,1,0)'ID1
Call F_EINGANG(2,1,0)'ID2
Call F_NICHT(3,0,0,2)'ID3
Call F_UND(4,0,3,1,3)'ID4
Call F_TIMER(5,10,2,4)'ID5
Call F_AUSGANG(6,1,0,5)'ID6
Call F_AUSGANG(7,1,0,3)'ID7

'Licht
'Treppenlicht
'Licht.QZ1
Call F_EINGANG(1,1,0)'ID1
Call F_EINGANG(2,1,0)'ID2
Call F_ODER(3,0,0,1,2)'ID3
Call F_TIMER(4,10,5,3)'ID4
Call F_AUSGANG(5,1,0,4)'ID5
Call F_AUSGANG(6,1,0,3)'ID6
' Hilfen: der Takt zählt jede Runde
Takt = Takt + 1
 
P_Zeile1:
Data "                "
Data "Tor             " '0   
Data "Offenzeit       " '1         
Data "Torbetrieb      " '2          
Data "Treppenlicht    " '3            
Data "Leuchtdauer     " '4           
 
P_Zeile2:
Data "                "
Data "Einstellungen   " '0             
Data "Sekunden        " '1        
Data "ein / aus       " '2         
Data "Einstellungen   " '3             
Data "Sekunden        " '4        
 
P_Parametertyp:
Data 0%
Data 1% '0
Data 6% '1
Data 4% '2
Data 1% '3
Data 6% '4
 
P_ESC:
Data 0%
Data 1% '1
Data 1% '2
Data 1% '3
Data 4% '4
Data 4% '5
 
P_OK:
Data 0%
Data 2% '1
Data 2% '2
Data 3% '3
Data 5% '4
Data 5% '5
 
P_Minus:
Data 0%
Data 1% '1
Data 2% '2
Data 2% '3
Data 1% '4
Data 5% '5
 
P_Plus:
Data 0%
Data 4% '1
Data 3% '2
Data 3% '3
Data 4% '4
Data 5% '5
 
P_Maximalwert:
Data 0%
Data 0% '0
Data 120% '1
Data 1% '2
Data 0% '3
Data 600% '4
 
P_Minimalwert:
Data 0%
Data 0% '0
Data 5% '1
Data 0% '2
Data 0% '3
Data 10% '4
 
P_Schrittweite:
Data 0%
Data 1% '0
Data 5% '1
Data 1% '2
Data 1% '3
Data 10% '4
 
P_Vorgabewert:
Data 0%
Data 0% '0
Data 30% '1
Data 1% '2
Data 0% '3
Data 90% '4
