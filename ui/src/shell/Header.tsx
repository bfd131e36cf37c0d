import type { ReactNode } from 'react';
import { useStrings } from '../i18n/StringsContext';
import { TabBar } from './TabBar';
import type { TabId } from './tabs';
import { UndoRedoButtons, type HistoryControls } from './UndoRedoButtons';
import './Header.css';

interface HeaderProps {
  activeTab: TabId;
  planOpen: boolean;
  onSelectTab: (tab: TabId) => void;
  /** The undo and redo buttons; null hides them (no plan open, or not on the Calculator tab). */
  history: HistoryControls | null;
  /** Lasting notices drawn under the header bar, so they stay in view while the page scrolls. */
  notices?: ReactNode;
}

export function Header({ activeTab, planOpen, onSelectTab, history, notices }: HeaderProps) {
  const t = useStrings();
  return (
    <header className="vuo-header no-print">
      <div className="vuo-header__bar">
        <div className="vuo-header__brand">
          <img className="vuo-header__logo" src="vuo-logo.png" alt="VUO" width={56} height={56} />
          <div>
            <div className="vuo-header__title">{t('ui.vuoplan')}</div>
            <div className="vuo-header__subtitle">{t('ui.exponential_benzo_ad_taper_planner_v3_7')}</div>
          </div>
        </div>
        <div className="vuo-header__actions">
          {history && <UndoRedoButtons {...history} />}
          <TabBar activeTab={activeTab} planOpen={planOpen} onSelect={onSelectTab} />
        </div>
      </div>
      {notices}
    </header>
  );
}
